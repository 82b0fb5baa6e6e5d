#pragma once

#include <functional>

#include "save/SaveRecord.h"

// What the game makes of the record that a save file holds. A save that it cannot use is never
// copied over its backup, and a backup that it cannot use is never restored.
enum class SaveContents {
  Fresh,   // Nothing has been played on it yet.
  Usable,  // The game can carry on from it.
  Damaged,
};

// Judges a record read from a file. Without one, an empty record is fresh and any other usable.
using SaveContentsCheck = std::function<SaveContents(const SaveRecord&)>;

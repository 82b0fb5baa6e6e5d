#pragma once

#include <memory>

#include "runtime/art/ArtFile.h"
#include "runtime/art/Blueprint.h"

namespace rt {

// Reads a `data-symbol` element as docs/art-format.md describes. Throws ArtError.
std::shared_ptr<const Blueprint> readBlueprint(const Element& symbol);

}  // namespace rt

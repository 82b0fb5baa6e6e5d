#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "game/Pro.h"
#include "runtime/system/Files.h"
#include "support/GameTest.h"

// A game test that can bring the player anywhere, also on a stage table of its own.
class ProgressTest : public GameTest {
 protected:
  // Ten stages for each theme tag, numbered by row.
  static std::string stageTable(std::initializer_list<std::string_view> themeTags);

  // From the next start on, the game reads this in place of the shipped stage file, and has the
  // art of the scenery THEME_SAMPLE. Only the first call takes a fresh save folder.
  void useStageFile(std::string_view text);

  Pro& pro() { return *main().pro; }
  // Enters and clears the stages up to that one, as the game records it.
  void clearUpTo(int stageNo);
  // Launches with that progress and the last stage entered, and opens the select screen with none
  // of its one-time popups left to show.
  void visitSelect(int clearedUpTo, int lastStageNo);

 private:
  rt::files::TemporaryDirectory application;
};

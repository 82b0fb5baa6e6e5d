#pragma once

#include <array>
#include <functional>
#include <ostream>
#include <string>

#include "support/GameTest.h"
#include "themes/THEME_BASE.h"

// Clips are listed by instance name, with spaces between. In a list of changes each has a mark:
//
//     +_moonMC   shown, and standing still on the select screen
//     ~_starMC   shown, and playing there
//     -_boyMC    hidden
//
// A clip keeps its mark until a later step gives it another, and is hidden before its first.
struct SceneryStep {
  // The end state, against the one before it.
  std::string changes;
  // The clips whose longest is the wait. "_starMC+24" adds a margin, and "+24" is one alone.
  std::string waitsFor;
  // Frames that pass before the wait is counted.
  int leadFrames = 0;
  // The theme's own unless given.
  std::string sound;
  // What the popup shows otherwise than the previous end state, before the animation starts.
  std::string before;
  // What it shows otherwise than this step's end state, when the end flag comes.
  std::string after;
  // Anything more that holds both in the end state and when the end flag comes.
  std::function<void(THEME_BASE&)> check;
};

struct Scenery {
  std::string tag;
  std::string sound;
  std::string start;  // The picture before any clear, as changes.
  std::array<SceneryStep, 10> steps;

  friend void PrintTo(const Scenery& scenery, std::ostream* out) { *out << scenery.tag; }
};

// Each theme joins from a file of its own, with INSTANTIATE_TEST_SUITE_P.
class SceneryTest : public GameTest, public testing::WithParamInterface<Scenery> {};

/*
 * Draws a theme's scenery into one PNG, either as it stands after given numbers of clears or as
 * strips of its clear animations. main turns the options into lists of states and steps, and
 * drawSheet poses a single SceneryStand for each of them in turn. Since that stand is shared, each
 * moment is captured as a cell before the stand moves on. The sheet code then lays the cells out,
 * and main writes the file.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "drive/GameDriver.h"
#include "drive/GameScenery.h"
#include "game/Tables.h"
#include "runtime/system/Files.h"
#include "runtime/system/Quitting.h"
#include "sheet/Sheet.h"

namespace {

using drive::SceneryStand;
using Cells = std::vector<sheet::Cell>;

constexpr char EXAMPLES[] = R"(Examples:
  tavilune-scenery STAR -o states.png                   the eleven states
  tavilune-scenery STAR -o last.png --states 10 -s 2    one of them, enlarged
  tavilune-scenery STAR -o steps.png --steps 1,2,3      a strip of each of these steps)";

constexpr int LOOP_FRAMES = 30;  // A state is drawn once its loops are under way.
constexpr int STRIP_MOMENTS = 5;
// The five moments plus "before" and "after", so that each step fills exactly one row.
constexpr int STRIP_COLUMNS = STRIP_MOMENTS + 2;
constexpr int READING_FRAMES = 12;  // Long enough after the end flag for a clip to have wrapped.

void addState(Cells& cells, SceneryStand& stand, int clears, double scale) {
  const THEME_BASE& scenery = stand.showState(clears);
  for (int frame = 0; frame < LOOP_FRAMES; ++frame) stand.advance();
  cells.push_back(sheet::cellOf(fmt::format("state {}", clears), scenery, stand.FRAME, scale));
}

void addStrip(Cells& cells, SceneryStand& stand, int step, double scale) {
  stand.prepareStep(step);
  const int length = stand.playStep(step);

  // The first run only gives the length. The step is prepared again so that the second run, which
  // is captured, starts from its beginning.
  THEME_BASE& scenery = stand.prepareStep(step);
  int frame = 0;
  // The frame count carries over from call to call, so the values of until must not go down. One
  // that is already reached captures without advancing.
  const auto addAt = [&](int until, const std::string& moment) {
    for (; frame < until; ++frame) stand.advance();
    cells.push_back(
        sheet::cellOf(fmt::format("{}: {}", step, moment), scenery, stand.FRAME, scale));
  };
  addAt(0, "before");
  scenery.animStartCall(step);
  for (int moment = 1; moment <= STRIP_MOMENTS; ++moment) {
    // The middle of each of five equal parts: a length of 50 gives frames 5, 15, 25, 35 and 45.
    // Division rounds down, so a very short step repeats frames.
    const int until = length * (2 * moment - 1) / (2 * STRIP_MOMENTS);
    addAt(until, fmt::format("{} of {}", until, length));
  }
  addAt(length + READING_FRAMES, "after");
}

// On a game of its own, which is taken down before this returns.
rt::BitmapData::Ptr drawSheet(const std::string& themeTag, const std::vector<int>& states,
                              const std::vector<int>& steps, double scale) {
  // Declared before the stand that refers to it, so it is destroyed after it.
  drive::GameDriver game;
  SceneryStand stand(game, themeTag);
  Cells cells;
  for (const int clears : states) addState(cells, stand, clears, scale);
  for (const int step : steps) addStrip(cells, stand, step, scale);
  return sheet::arrange(cells,
                        {.columns = steps.empty() ? 0 : STRIP_COLUMNS, .background = 0xFF241F44});
}

}  // namespace

int main(int argc, char** argv) try {
  std::string themeTag;
  std::string file = "scenery.png";
  std::vector<int> states;
  std::vector<int> steps;
  // 0 means not given. The range check refuses a typed 0, so the two can't be confused.
  double scale = 0;

  CLI::App options("Draws a scenery as the select screen and the result popup show it.",
                   "tavilune-scenery");
  options.footer(EXAMPLES);
  options.add_option("theme", themeTag, "The theme's tag")->required();
  options.add_option("-o,--out", file, "The PNG to write")->capture_default_str();
  auto* statesOption = options.add_option("--states", states, "After so many clears: 0,5,10")
                           ->delimiter(',')
                           ->check(CLI::Range(0, Tables::ONE_THEME_MAX));
  options.add_option("--steps", steps, "Clear animations, one to a row: 1,2,3")
      ->delimiter(',')
      ->check(CLI::Range(1, Tables::ONE_THEME_MAX))
      ->excludes(statesOption);
  options.add_option("-s,--scale", scale, "0.8 for states and 0.45 for steps, unless given")
      ->check(CLI::Range(0.05, 8.0));
  try {
    options.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return options.exit(help);
  }
  // States and steps exclude each other, so steps alone decides which default applies.
  if (scale == 0) scale = steps.empty() ? 0.8 : 0.45;
  if (states.empty() && steps.empty()) {
    for (int clears = 0; clears <= Tables::ONE_THEME_MAX; ++clears) states.push_back(clears);
  }

  const auto picture = drawSheet(themeTag, states, steps, scale);
  const std::vector<std::uint8_t> png = picture->encodePng();
  rt::files::write(file, {reinterpret_cast<const char*>(png.data()), png.size()});
  std::cout << file << ": " << picture->width() << " x " << picture->height() << '\n';
  // The game is taken down by now. A page's job that would not stop when asked may still run, and
  // must not see the program's statics go from under it.
  return rt::quitting(0);
} catch (const std::exception& error) {
  // The game has been taken down on the way here.
  std::cerr << "tavilune-scenery: " << error.what() << '\n';
  return rt::quitting(1);
}

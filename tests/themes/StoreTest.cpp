/*
 * Sends ten visitors past a shop, each taking the place of the one before, and runs the table
 * through the shared scenery tests. One helper builds every step, with the tapestry playing in the
 * end states but hidden during the animations.
 */
#include "themes/SceneryTest.h"

namespace {

// The popup has the coming figure ready, and never shows the tapestry.
SceneryStep visit(const std::string& figure, const std::string& previous = "",
                  const std::string& sound = "") {
  // The first visitor replaces nobody, so the list is just "+_grandmother1MC". The second gives
  // "+_children2MC -_grandmother1MC", where the space keeps the two words apart.
  const std::string changes = "+" + figure + (previous.empty() ? "" : " -" + previous);
  return {.changes = changes,
          .waitsFor = figure,
          .sound = sound,
          .before = changes + " -_tapestry0MC",
          .after = "-_tapestry0MC"};
}

const Scenery STORE{.tag = "STORE",
                    .sound = "SE_THEME_STORE",
                    .start = "+_titleMC ~_tapestry0MC",
                    .steps = {{
                        visit("_grandmother1MC"),
                        visit("_children2MC", "_grandmother1MC"),
                        visit("_students3MC", "_children2MC"),
                        visit("_girl4MC", "_students3MC"),
                        visit("_afterSchool5MC", "_girl4MC"),
                        visit("_club6MC", "_afterSchool5MC"),
                        visit("_siblings7MC", "_club6MC"),
                        visit("_officeWoker8MC", "_siblings7MC"),
                        visit("_shozyo9MC", "_officeWoker8MC", "SE_THEME_STORE_ECHO"),
                        visit("_cat10MC", "_shozyo9MC"),
                    }}};

INSTANTIATE_TEST_SUITE_P(Store, SceneryTest, testing::Values(STORE));

}  // namespace

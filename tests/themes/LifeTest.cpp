/*
 * Tells a life as ten pictures, one following another over a background that stays, and runs them
 * through the shared scenery tests. Apart from the first, the steps come from one helper that
 * swaps the old figures for the new.
 */
#include "themes/SceneryTest.h"

namespace {

// A scene already stands in place of the last when the popup slides in.
SceneryStep scene(const std::string& changes, const std::string& waitsFor) {
  // The same list serves as the end state and as the state before the animation. For step 2 this
  // means that _family2MC is shown and _family1MC hidden before anything plays, while the first
  // step, written without the helper, expects _family1MC to be still hidden.
  return {.changes = changes, .waitsFor = waitsFor, .before = changes};
}

const Scenery LIFE{
    .tag = "LIFE",
    .sound = "SE_THEME_LIFE",
    .start = "+_titleMC +_haikei0MC",
    .steps = {{
        {"+_family1MC", "_family1MC"},
        scene("+_family2MC -_family1MC", "_family2MC"),
        scene("+_fatherHero3MC +_mother3MC -_family2MC", "_fatherHero3MC _mother3MC"),
        scene("+_parents4MC +_heroGirlFriend4MC -_fatherHero3MC -_mother3MC",
              "_parents4MC _heroGirlFriend4MC"),
        scene("+_parents5MC +_heroGirlFriend5MC -_parents4MC -_heroGirlFriend4MC",
              "_parents5MC _heroGirlFriend5MC"),
        scene("+_family6MC -_parents5MC -_heroGirlFriend5MC", "_family6MC"),
        scene("+_bereavedFamily7MC -_family6MC", "_bereavedFamily7MC"),
        scene("+_family8MC -_bereavedFamily7MC", "_family8MC"),
        scene("+_heroGirlFriendGrandChild9MC +_daughter9MC -_family8MC",
              "_heroGirlFriendGrandChild9MC _daughter9MC"),
        scene("+_heroGirlFriend10MC -_heroGirlFriendGrandChild9MC -_daughter9MC",
              "_heroGirlFriend10MC"),
    }}};

INSTANTIATE_TEST_SUITE_P(Life, SceneryTest, testing::Values(LIFE));

}  // namespace

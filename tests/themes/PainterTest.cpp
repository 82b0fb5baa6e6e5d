/*
 * Follows a painter through ten steps as a table for the shared scenery tests, with furniture and
 * a playing curtain that stay throughout.
 */
#include "themes/SceneryTest.h"

namespace {

// Step 6 brings back _painter1MC, which step 2 had hidden, as a clip may be marked again at any
// time. In step 4 _pamel4_1MC stands ready beforehand and is not waited for. Step 10 starts with
// the hat and the old painter gone but _woman8MC still there.
const Scenery PAINTER{
    .tag = "PAINTER",
    .sound = "SE_THEME_PAINTER",
    .start =
        "+_titleMC +_leftFurniture0MC +_rightFurniture0MC +_whiteCampus0MC +_strawHat0MC "
        "+_painter0MC ~_curtain0MC",
    .steps = {{
        {"-_painter0MC +_painter1MC", "_painter1MC"},
        {"-_painter1MC +_painter2MC", "_painter2MC"},
        {"-_painter2MC +_painter3MC", "_painter3MC"},
        {.changes = "-_painter3MC +_painter4MC +_pamel4_1MC +_pamel4_2MC",
         .waitsFor = "_painter4MC _pamel4_2MC",
         .before = "+_pamel4_1MC"},
        {"+_pamel5_1MC +_pamel5_2MC", "_pamel5_1MC _pamel5_2MC"},
        {"-_painter4MC +_painter1MC +_pamel6_1MC +_pamel6_2MC",
         "_painter1MC _pamel6_1MC _pamel6_2MC"},
        {"-_painter1MC +_painter7MC +_see7MC", "_painter7MC _see7MC"},
        {"-_painter7MC +_painter8MC +_woman8MC", "_painter8MC _woman8MC"},
        {"+_backgroundPicture9MC", "_backgroundPicture9MC"},
        {.changes = "-_strawHat0MC -_painter8MC -_woman8MC +_painter10MC +_woman10MC",
         .waitsFor = "_painter10MC _woman10MC",
         .before = "-_strawHat0MC -_painter8MC"},
    }}};

INSTANTIATE_TEST_SUITE_P(Painter, SceneryTest, testing::Values(PAINTER));

}  // namespace

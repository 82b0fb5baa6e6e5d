/*
 * Checks the theme popup: the frame, mark, picture and press state of its tiles, and their layout
 * in rows. look() turns a tile into a short text, so that one comparison covers its whole state.
 */
#include "game/pop/ThemePop.h"

#include "framework/display/BitmapDataMaster.h"
#include "runtime/display/Bitmap.h"
#include "support/ProgressTest.h"

namespace {

class ThemePopTest : public ProgressTest {
 protected:
  rt::MovieClip& tile(int themeNo) {
    return game().find<rt::MovieClip>("_theme" + std::to_string(themeNo) + "Btn");
  }

  // The frames and marks that a tile shows, and whether it takes a press.
  std::string look(int themeNo) {
    // A finished theme that is not selected gives "_openedWakuMC _clearMarkMC on". The parts come
    // in child order.
    std::string text;
    for (const auto& part : tile(themeNo).children()) {
      if (part->visible() &&
          (part->name().ends_with("WakuMC") || part->name().ends_with("MarkMC"))) {
        text += part->name() + " ";
      }
    }
    return text + (tile(themeNo).pointerEnabled() ? "on" : "off");
  }

  bool shows(int themeNo, std::string_view picture) {
    const auto& bitmap = dynamic_cast<rt::Bitmap&>(tile(themeNo).child("_themeMC").childAt(0));
    // The picture must exist before it is compared, or a missing bitmap would equal a missing
    // entry.
    return bitmap.bitmapData() &&
           bitmap.bitmapData() == main().bitmapDataMaster->getSelectThemeBmp(picture);
  }
};

TEST_F(ThemePopTest, TilesShowEachThemesStateInRowsOfFour) {
  // With 30 stages cleared and stage 30 selected, theme 3 is the current one, theme 4 has just
  // opened and theme 5 is still closed.
  visitSelect(30, 30);
  play("tap _themeSelectBtn\nwait 12");
  EXPECT_EQ(look(2), "_openedWakuMC _clearMarkMC on");
  EXPECT_EQ(look(3), "_selectedWakuMC _clearMarkMC off");
  EXPECT_EQ(look(4), "_openedWakuMC _newMarkMC on");
  EXPECT_EQ(look(5), "_unopenedWakuMC off");
  EXPECT_TRUE(shows(3, "CLEAR_OCEAN") && shows(4, "BEFORE_CYBER"));
  EXPECT_EQ(game().find<ThemePop>("_themePop").getNewMarkNum(), 1);
  EXPECT_GT(tile(4).x(), tile(3).x() + tile(3).width());
  // In rows of four, tiles 2, 6 and 10 share a column.
  EXPECT_EQ(tile(10).x(), tile(2).x());
  EXPECT_GT(tile(10).y(), tile(6).y() + tile(6).height());

  game().tap("_theme2Btn");
  EXPECT_EQ(look(2), "_selectedWakuMC _clearMarkMC off");
  EXPECT_EQ(look(3), "_openedWakuMC _clearMarkMC on");

  // After 39 stages theme 4 is begun but one short of finished, so it has neither mark and keeps
  // its earlier picture.
  visitSelect(39, 1);
  EXPECT_EQ(look(4), "_openedWakuMC on");
  EXPECT_TRUE(shows(4, "BEFORE_CYBER"));
}

TEST_F(ThemePopTest, EveryThemeHasBothPictures) {
  Main& game = launch();
  for (int themeNo = 1; themeNo <= game.gameTables->getThemeMax(); ++themeNo) {
    for (const char* state : {"BEFORE_", "CLEAR_"}) {
      const std::string tag = state + game.gameTables->getThemeTag(themeNo);
      EXPECT_TRUE(game.bitmapDataMaster->getSelectThemeBmp(tag)) << tag;
    }
  }
}

}  // namespace

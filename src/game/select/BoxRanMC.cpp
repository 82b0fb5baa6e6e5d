/*
 * Lays a theme's boxes in a row and moves the whole row, not the boxes, to bring one to the
 * centre. centerNo, counted from 1, decides the row's x, each box's lightness and which boxes are
 * visible, so a change to it is followed by allMaidChange. Call changeAllBoxBmp first, because
 * stage numbers are worked out from themeNo.
 */
#include "game/select/BoxRanMC.h"

#include <algorithm>

#include "app/Main.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/display/Tutility.h"
#include "game/Pro.h"
#include "game/select/BoxMC.h"
#include "util/MyUtil.h"

namespace {

constexpr int MC_KANKAKU = 250;
constexpr int inOutSideLength = 814;

// The share of the way that is left after each step.
constexpr double GLIDE_FACTOR = 0.5;
// Leaving is slower than returning: a step leaves 90% of the way here, but 70% on the way in.
constexpr double OUT_FACTOR = 0.9;
constexpr double IN_FACTOR = 0.7;

constexpr double LOCKED_LIGHTNESS = -0.8;
constexpr double NEIGHBOUR_LIGHTNESS = -0.5;

}  // namespace

BoxRanMC::BoxRanMC() : main(Main::getInstance()) {
  Tutility::toEnabled(*this, false);
  rt::MovieClip& dummyMC = child("_dummyMC");
  // Read before the placeholder is deleted, as the first box takes its place.
  rt::Point place = dummyMC.position();
  main->mcInBmpDisposer->deleteDisplayObject(dummyMC);
  for (auto& boxMC : BOX_ARR) {
    boxMC = rt::make<BoxMC>();
    addChild(boxMC).setPosition(place);
    place.x += MC_KANKAKU;
  }
}

void BoxRanMC::changeAllBoxBmp(int newThemeNo) {
  themeNo = newThemeNo;
  resetCenterBox();
}

void BoxRanMC::resetCenterBox() {
  const int lastStageNo = main->pro->getLastStageNo();
  const bool inThisTheme = Tables::themeNoOf(lastStageNo) == themeNo;
  // If the theme begins at stage 11 and stage 13 was played last, this gives 13 - 11 + 1 = 3. In
  // any other theme the row starts at its first box.
  centerNo = inThisTheme ? lastStageNo - Tables::firstStageNoOf(themeNo) + 1 : 1;
  setX(restingX());
  allMaidChange();
}

void BoxRanMC::glideTo(int position) {
  // Positions past either end stop at the first or last box.
  centerNo = std::clamp(position, 1, Tables::ONE_THEME_MAX);
  ranMove.moveSet(*this, restingX(), y(), GLIDE_FACTOR);
  // Light and pictures change as the glide begins, so the box coming in is already drawn.
  allMaidChange();
}

void BoxRanMC::changeBoxRanOutSide() {
  // The row is hidden only when the move ends, or it would vanish before sliding away.
  ranMove.moveSet(*this, x() - inOutSideLength, y(), OUT_FACTOR, [this] { hide(); });
}

void BoxRanMC::changeBoxRanInSide() {
  show();
  // It left to the left but comes back from the right, and ends at rest on the same centre box.
  setX(restingX() + inOutSideLength);
  ranMove.moveSet(*this, restingX(), y(), IN_FACTOR);
}

void BoxRanMC::_remove() {
  for (const auto& boxMC : BOX_ARR) boxMC->_remove();
  ranMove._remove();
  removeAllChildren();
}

int BoxRanMC::stageNoAt(int position) const {
  return Tables::firstStageNoOf(themeNo) + position - 1;
}

BoxMC& BoxRanMC::box(int position) const { return *BOX_ARR[position - 1]; }

// Box 1 rests at 0 and box 3 at (1 - 3) * 250 = -500, so a higher number moves the row left.
double BoxRanMC::restingX() const { return (1 - centerNo) * MC_KANKAKU; }

void BoxRanMC::allMaidChange() {
  for (int position = 1; position <= Tables::ONE_THEME_MAX; ++position) {
    BoxMC& boxMC = box(position);
    // Tested before the centre, so a locked box stays dark even when it is the chosen one.
    if (main->pro->checkStageStat(stageNoAt(position)) == Tables::STEP_MIKAIHO) {
      MyUtil::meidoChange(boxMC, LOCKED_LIGHTNESS);
    } else {
      MyUtil::meidoChange(boxMC, position == centerNo ? 0 : NEIGHBOUR_LIGHTNESS);
    }
  }
  allVisibleChange();
}

void BoxRanMC::allVisibleChange() {
  for (int position = 1; position <= Tables::ONE_THEME_MAX; ++position) {
    BoxMC& boxMC = box(position);
    // Shows the centre box and one on each side: with box 1 in the centre, only 1 and 2.
    boxMC.setVisible(std::abs(position - centerNo) <= 1);
    // A picture is fetched as it comes into view, or each visit would read a hundred art files.
    if (boxMC.visible()) boxMC.changeBoxBmp(stageNoAt(position));
  }
}

/*
 * Builds the app wall from the bitmaps it is given, fits it to the visible part of the stage and
 * starts its page loader. The constructor moves and sizes the parts once, and _start() then serves
 * each opening.
 */
#include "ads/jisha/Appjisha.h"

#include <algorithm>
#include <utility>

#include "app/Main.h"
#include "runtime/display/Stage.h"

namespace {

// What the page leaves to the wall's border and title.
constexpr int BORDER_WIDTH = 20;
constexpr int BORDER_HEIGHT = 120;
constexpr double MOST_EXTRA_HEIGHT = 160;

}  // namespace

Appjisha::Appjisha(Main& main, const rt::Stage& stage, std::string_view domain, int appID,
                   std::string_view vNo, int /*mode*/, rt::BitmapData::Ptr haikei,
                   rt::BitmapData::Ptr closeButton, rt::BitmapData::Ptr title,
                   std::string_view /*lang*/)
    : PromotionPage(main, "button_close"),
      adAppJisha(*this, domain, appID, vNo, stage.stageWidth() - BORDER_WIDTH,
                 static_cast<int>(wallSize(stage).height) - BORDER_HEIGHT) {
  layOut(stage);
  mc_haikei.addChild(rt::make<rt::Bitmap>(std::move(haikei))).centre();
  button_close.addChild(rt::make<rt::Bitmap>(std::move(closeButton)));
  mc_moji.addChild(rt::make<rt::Bitmap>(std::move(title)));
  main.addChild(*this);
  // Comes after layOut(), because the loader takes the page's area from mc_in as it stands now.
  adAppJisha._set(mc_in);
}

Appjisha::Size Appjisha::wallSize(const rt::Stage& stage) {
  const auto [width, height] = visibleSize(stage);
  // With a stage height of 960 the wall stops at 1120: a visible height of 1200 gives 1120, and
  // one of 1000 stays 1000.
  return {width, std::min(height, stage.stageHeight() + MOST_EXTRA_HEIGHT)};
}

// Each part keeps its distance from the corner of the screen that is nearest to it.
void Appjisha::layOut(const rt::Stage& stage) {
  const auto [width, height] = wallSize(stage);
  // Half of the extra size lies on each side. A wall 100 wider than the stage gives a dx of 50, so
  // the close button moves 50 right and the title 50 left.
  const double dx = (width - stage.stageWidth()) / 2;
  const double dy = (height - stage.stageHeight()) / 2;
  button_close.setPosition(button_close.position() + rt::Point{dx, -dy});
  for (auto* part : {&mc_moji, &mc_in}) part->setPosition(part->position() - rt::Point{dx, dy});
  mc_in.setWidth(width - BORDER_WIDTH);
  mc_in.setHeight(height - BORDER_HEIGHT);
  for (auto* part : {&mc_haikei, &mc_blackCover}) part->setY(stage.stageHeight() / 2.0);
  anim_loading.setY(mc_in.y() + mc_in.height() / 2);
}

void Appjisha::_start() {
  main.addChild(*this);
  setPosition({});
  // After a successful load there is nothing to wait for, so the animation is left out.
  if (stat != Stat::STAT_SUCCESS) startLoadingAnimation();
  adAppJisha._start();
}

/*
 * Shows a full-screen page under a time limit. _start() puts up the loading animation, starts the
 * timer and then the loader; _complete() reveals the frame, _error() takes everything away, and
 * either one stops the timer. If neither comes in time, onTimeout() closes the page.
 */
#include "ads/jisha/Zengamen.h"

#include "app/Main.h"
#include "runtime/display/Stage.h"

namespace {

constexpr int LOAD_LIMIT_MSEC = 3000;

}  // namespace

Zengamen::Zengamen(Main& main, const rt::Stage& stage, std::string_view domain, int appID,
                   std::string_view vNo, std::string_view lang)
    : PromotionPage(main, "mc_adFrame.button_close"),
      adZengamen(*this, domain, appID, vNo, static_cast<int>(visibleSize(stage).height),
                 static_cast<int>(visibleSize(stage).width)) {
  const double middle = stage.stageHeight() / 2.0;
  // With a middle of 568 and a frame at 480, all three parts move down by 88 and keep their
  // distances.
  const double shift = middle - mc_adFrame.y();
  for (auto* part : {&mc_adFrame, &mc_adDummy, &anim_loading}) part->setY(part->y() + shift);
  mc_haikei.setY(middle);
  mc_adFrame.gotoAndStop(lang == "ja" ? 1 : 2);
  mc_adFrame.hide();
}

void Zengamen::_start() {
  adZengamen._set(mc_adDummy.x(), mc_adDummy.y());
  show();
  mc_adFrame.hide();
  startLoadingAnimation();
  main.addChild(*this);
  if (stat == Stat::STAT_FAILURE) return;

  setPosition({});
  // First, because the loader may answer at once, and either answer stops it.
  loadTimer.start(LOAD_LIMIT_MSEC, [this] { onTimeout(); });
  adZengamen._start();
}

// Does not stop the timer, so after a close during loading onTimeout() can find the page without a
// parent.
void Zengamen::call_zengamen_stop(int flag) {
  removeFromParent();
  hide();
  anim_loading.stop();
  stopWith(flag);
}

void Zengamen::onTimeout() {
  if (parent()) return call_zengamen_stop(0);
  // It was closed before it answered.
  stat = Stat::STAT_FAILURE;
  _remove();
}

void Zengamen::_remove() {
  loadTimer.stop();
  PromotionPage::_remove();
}

void Zengamen::_complete() {
  mc_adFrame.show();
  loadTimer.stop();
  PromotionPage::_complete();
}

void Zengamen::_error() {
  loadTimer.stop();
  park();
  anim_loading.stop();
  // The loader is stopped before the failure callback runs.
  adZengamen._stop();
  PromotionPage::_error();
}

/*
 * Keeps one scenery of a theme on the stage of a running game and steps it frame by frame.
 * showState() or prepareStep() must come first, as advance() and playStep() use the scenery they
 * create. The game must outlive the stand, which holds a reference to it.
 */
#include "drive/GameScenery.h"

#include "drive/GameDriver.h"
#include "drive/GameStages.h"
#include "runtime/display/Stage.h"

namespace drive {

SceneryStand::SceneryStand(GameDriver& game, std::string themeTag)
    : game_(game), themeTag_(std::move(themeTag)) {
  game_.launchWithClears(static_cast<int>(shippedStages().size()));
}

SceneryStand::~SceneryStand() { clear(); }

THEME_BASE& SceneryStand::showState(int clears) {
  replace();
  for (int step = 1; step <= clears; ++step) scenery_->animStartEndCall(step);
  scenery_->animAllStop();
  scenery_->animAllStart();
  return *scenery_;
}

THEME_BASE& SceneryStand::prepareStep(int step) {
  replace();
  scenery_->advanceAnimStartEnd(themeTag_, step);
  return *scenery_;
}

void SceneryStand::advance() {
  game_.wait();
  scenery_->play_loop();
}

int SceneryStand::playStep(int step) {
  scenery_->animStartCall(step);
  int frames = 0;
  // The flag is tested before each frame, so a step that ends at once takes 0 frames.
  for (; !scenery_->animEndFlg; advance()) {
    if (++frames > Driver::PATIENCE) throw Failure("expected the step to end, found it goes on");
  }
  return frames;
}

void SceneryStand::replace() {
  clear();
  scenery_ = THEME_BASE::create(themeTag_);
  if (!scenery_) throw Failure("expected the scenery THEME_" + themeTag_ + ", found no such class");
  // Puts the top left corner of FRAME, -300,-250, on the stage's origin.
  game_.stage().addChild(scenery_).setPosition({-FRAME.x, -FRAME.y});
}

void SceneryStand::clear() {
  if (!scenery_) return;
  scenery_->_remove();
  scenery_->removeFromParent();
}

}  // namespace drive

/*
 * Runs the steps of a theme's animation. animStartCall plays a step and enters the waiting mode,
 * in which play_loop counts frames until it raises animEndFlg and changes to the end mode.
 * animStartEndCall puts a step straight into its finished state, and advanceAnimStartEnd and
 * animAllStart repeat it from step 1 to rebuild the picture. The clip helpers show, hide, park or
 * play whole lists of clips.
 */
#include "themes/THEME_BASE.h"

#include <algorithm>

#include "app/Main.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/display/McUtil.h"
#include "framework/display/Tutility.h"
#include "framework/sound/SoundMaster.h"
#include "game/Pro.h"

namespace {

bool isStep(int step) { return step >= 1 && step <= Tables::ONE_THEME_MAX; }

}  // namespace

rt::Ref<THEME_BASE> THEME_BASE::create(std::string_view themeTag) {
  const std::string className = "THEME_" + std::string(themeTag);
  if (!rt::ClipClassRegistry::has(className)) return nullptr;
  // A registered class that is no THEME_BASE fails the cast and also gives null.
  return dynamic_cast<THEME_BASE*>(rt::makeClip(className).get());
}

THEME_BASE::THEME_BASE(std::string soundName)
    : main(Main::getInstance()), sound(std::move(soundName)) {
  Tutility::toEnabled(*this, false);
}

void THEME_BASE::play_loop() {
  // The count goes up only while waiting. With a maximum of 30, the 30th call ends the step.
  if (statusFlg != Mode::MODE_TAIKI || ++frameCntNum < frameCntMax) return;
  animEndFlg = true;
  changeSceneStatus(Mode::MODE_END);
}

void THEME_BASE::animStartCall(int step) {
  main->soundMaster->playSE(stepSound(step));
  clearNum = step;
  if (isStep(step)) playStep(step);
  frameCntNum = 0;
  changeSceneStatus(Mode::MODE_TAIKI);
}

// Neither plays the sound nor changes the mode, so steps can be finished in a row.
void THEME_BASE::animStartEndCall(int step) {
  clearNum = step;
  if (isStep(step)) finishStep(step);
}

void THEME_BASE::advanceAnimStartEnd(std::string_view themeTag, int orderNo) {
  // With a progress of 5 and an orderNo of 4, steps 1 to 3 are finished; an orderNo of 1 finishes
  // none.
  const int lastStep = std::min(main->pro->checkClearProgress(themeTag), orderNo - 1);
  for (int step = 1; step <= lastStep; ++step) animStartEndCall(step);
}

void THEME_BASE::animAllStart() {
  resetPicture();
  // The copy is needed because animStartEndCall overwrites clearNum: tested against the member,
  // the loop would stop after step 1.
  const int lastStep = clearNum;
  for (int step = 1; step <= lastStep; ++step) animStartEndCall(step);
}

void THEME_BASE::animAllStop() { McUtil::stopAllClips(*this); }

void THEME_BASE::_remove() {
  animAllStop();
  main->mcInBmpDisposer->deleteDisplayObject(*this, /*removeFromParent=*/false);
}

// The longest wait wins: 20 and 35 frames give 35 in either order.
void THEME_BASE::changeFrameCntMax(int frames) { frameCntMax = std::max(frameCntMax, frames); }

void THEME_BASE::waitFor(const Clips& clips, int extraFrames) {
  for (const rt::MovieClip& clip : clips) changeFrameCntMax(clip.totalFrames() + extraFrames);
}

void THEME_BASE::showClips(const Clips& clips) {
  for (rt::MovieClip& clip : clips) clip.show();
}

void THEME_BASE::hideClips(const Clips& clips) {
  for (rt::MovieClip& clip : clips) clip.hide();
}

void THEME_BASE::rewind(const Clips& clips) {
  for (rt::MovieClip& clip : clips) {
    clip.gotoAndStop(ANIM_START);
    McUtil::stopAllClips(clip);
  }
}

void THEME_BASE::retire(const Clips& clips) {
  rewind(clips);
  hideClips(clips);
}

void THEME_BASE::standReady(const Clips& clips) {
  showClips(clips);
  for (rt::MovieClip& clip : clips) clip.gotoAndStop(ANIM_START);
}

void THEME_BASE::finish(const Clips& clips) {
  showClips(clips);
  for (rt::MovieClip& clip : clips) clip.gotoAndStop(clip.totalFrames());
}

void THEME_BASE::playFrom(std::string_view label, const Clips& clips) {
  showClips(clips);
  for (rt::MovieClip& clip : clips) clip.gotoAndPlay(label);
}

void THEME_BASE::run(const Clips& clips) {
  showClips(clips);
  for (rt::MovieClip& clip : clips) McUtil::playAllClips(clip);
}

void THEME_BASE::start(const Clips& clips) {
  playFrom(ANIM_START, clips);
  run(clips);
}

void THEME_BASE::loop(const Clips& clips) {
  playFrom(LOOP_POINT, clips);
  run(clips);
}

void PresetTheme::advanceAnimStartEnd(std::string_view themeTag, int orderNo) {
  THEME_BASE::advanceAnimStartEnd(themeTag, orderNo);
  // Past the last step there is none left to make ready.
  if (orderNo > Tables::ONE_THEME_MAX) return;
  // Replaces the number of the last finished step, which the base call left here, with that of the
  // step about to be made ready.
  clearNum = orderNo;
  animStartTaikiCall(orderNo);
}

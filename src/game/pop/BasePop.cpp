/*
 * Drives a popup through its timeline: frame scripts halt it at rest and when open, and the last
 * frame ends the closing. The state stays open until frameEnd, so a request to open during the
 * closing animation is ignored. Buttons only latch a code, which play_loop takes in the owner's
 * next step.
 */
#include "game/pop/BasePop.h"

#include "app/Main.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/display/Tutility.h"
#include "framework/input/ButtonManager.h"
#include "framework/input/MyClickManager.h"
#include "game/Pro.h"

namespace {

constexpr double PARKED_X = 2000;

// A popup may hold such a part itself or inside its dialog.
rt::MovieClip* findPart(const rt::MovieClip& pop, const std::string& name) {
  // A direct child wins over one in the dialog. The result is null if neither exists or the part
  // is not a MovieClip.
  rt::DisplayObject* part = pop.findChild(name);
  return dynamic_cast<rt::MovieClip*>(part ? part : pop.findChild("_dialogMC." + name));
}

}  // namespace

BasePop::BasePop(int openFrame)
    : main(Main::getInstance()),
      saHeight(-main->pro->getStdY()),
      dialogMC(findPart(*this, "_dialogMC")),
      haikeiMC(findPart(*this, "_haikeiMC")) {
  addFrameScript(1, [this] { stop(); });
  addFrameScript(openFrame, [this] { stop(); });
  addFrameScript(totalFrames(), [this] { frameEnd(); });
  if (rt::MovieClip* sitaziMC = findPart(*this, "_sitaziMC")) Tutility::toEnabled(*sitaziMC, false);
}

void BasePop::openCommon() {
  if (isOpen()) return;
  gotoAndPlay("POP_OPEN");
  showOpen();
}

void BasePop::openAtOnce() {
  if (isOpen()) return;
  gotoAndStop("POP_ANIM_END");
  showOpen();
}

void BasePop::showOpen() {
  stat = STAT_OPEN;
  show();
  // Brings the popup back from PARKED_X, where frameEnd left it.
  setPosition({0, 0});
  if (closeBtn) Tutility::toEnabled(*closeBtn, true);
}

void BasePop::play_loop() {
  if (!isOpen()) return;
  const int code = takeButton();
  if (code == BUTTON_CLOSE) {
    // A close press during an animation is dropped, not kept for later, as takeButton has already
    // cleared it.
    if (!isPlaying()) closeProsess();
  } else if (code != BUTTON_NONE) {
    onButton(code);
  }
}

void BasePop::closeCommon() {
  if (!isPlaying()) dogaCloseCommon();
}

void BasePop::dogaCloseCommon() {
  // Stays off until showOpen, so the closing animation cannot be interrupted by another press.
  if (closeBtn) Tutility::toEnabled(*closeBtn, false);
  gotoAndPlay("POP_CLOSE");
}

void BasePop::frameEnd() {
  stop();
  hide();
  setX(PARKED_X);
  // Set before the callback runs, so that the callback can open the popup again.
  stat = STAT_CLOSED;
  // A copy, because the callback may replace itself.
  if (const auto onEnd = callBackFunction) onEnd();
}

void BasePop::addButton(rt::MovieClip& button, int code, double scale) {
  main->buttonManager->addEventListenerDownUp(
      button, [this, code](const rt::PointerEvent&) { buttonFlg = code; }, scale);
}

void BasePop::addCloseButton() {
  addCloseButton(child("_dialogMC._closeBtn"), [this](const rt::PointerEvent&) { onClose(); });
}

void BasePop::addCloseButton(rt::MovieClip& button, rt::PointerListener handler, double scale) {
  closeBtn = &button;
  main->buttonManager->addEventListenerDownUp(button, std::move(handler), scale);
}

void BasePop::_remove() {
  // The registry finds the popup's objects through the tree, so it goes first.
  main->myClickManager->removeEventListenerAll(*this);
  main->mcInBmpDisposer->deleteDisplayObject(*this, /*removeFromParent=*/false);
}

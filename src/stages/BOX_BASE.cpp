/*
 * Runs the life of a puzzle box and supplies the tools that boxes are built with. Listeners store
 * a number in a latch, the box's own step takes it later, and that step ends in play_loop here,
 * which handles resets, reset delays and the opening. solved() starts the countdown and hakoOpen()
 * ends it in STATUS_END, where further steps only drop reset orders. Listeners refer to the box's
 * latches, so `_remove` has to run before the box is destroyed.
 */
#include "stages/BOX_BASE.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/Main.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/display/McUtil.h"
#include "framework/display/MyMove.h"
#include "framework/display/Tutility.h"
#include "framework/input/MyClickManager.h"
#include "framework/sound/SoundMaster.h"
#include "stages/BasePanelMC.h"

namespace {

constexpr double PARKED_X = 2000;

// Searches the whole tree below the container. A panel is removed as a unit and not searched
// itself.
void removePanels(const rt::Sprite& container) {
  // A removed panel leaves the list.
  const auto children = container.children();  // NOLINT(performance-unnecessary-copy-*)
  for (const auto& child : children) {
    if (auto* panel = dynamic_cast<BasePanelMC*>(child.get())) {
      panel->_remove();
    } else if (const rt::Sprite* inner = child->asSprite()) {
      removePanels(*inner);
    }
  }
}

}  // namespace

BOX_BASE::BOX_BASE()
    : main(*Main::getInstance()),
      soundMaster(*main.soundMaster),
      clickManager(*main.myClickManager),
      OPEN_DELAY_MAX(main.fps) {
  // Also lifts the box out of its initial STATUS_END, in which play_loop would do nothing.
  setHakoMC(child("_hakoCloseMC"), child("_hakoOpenMC"));
}

BOX_BASE::~BOX_BASE() = default;

void BOX_BASE::setHakoMC(rt::MovieClip& closeMC, rt::MovieClip& openMC) {
  hakoCloseMC = &closeMC;
  hakoOpenMC = &openMC;
  Tutility::toEnabled(closeMC, false);
  Tutility::toEnabled(openMC, false);
  openMC.hide();
  McUtil::stopAllClips(openMC);
  changeSceneMode(STATUS_TAIKI);
}

void BOX_BASE::play_loop() {
  // Taken before the status is looked at, so an order given during a delay, while the opening is
  // pending or after it is dropped and not carried out late.
  const bool resetOrdered = std::exchange(resetFlg, false);
  if (statusFlg == STATUS_END) return;
  if (statusFlg == STATUS_RESET_DELAY) {
    // startResetDelay(3) lets two steps pass and resets on the third. The early return also holds
    // the open delay meanwhile.
    if (++resetDelayCnt >= resetDelayMax) {
      boxResetProcess();
      changeSceneMode(STATUS_TAIKI);
    }
    return;
  }
  if (resetOrdered && !openStartFlg) boxResetProcess();
  if (openStartFlg && ++openDelayCnt >= OPEN_DELAY_MAX) hakoOpen();
}

void BOX_BASE::boxResetProcess() {
  buttonFlg = buttonUpFlg = buttonDownFlg = buttonOutFlg = touchFlg = 0;
  changeSceneMode(STATUS_TAIKI);
}

void BOX_BASE::solved() {
  // Besides starting the count in play_loop, this flag blocks resets, so a solved box cannot be
  // scrambled before it opens. At 30 steps a second it opens on the 30th base step.
  openStartFlg = true;
  setInputEnabled(false);
}

void BOX_BASE::hakoOpen() {
  openStartFlg = false;
  hakoCloseMC->hide();
  hakoOpenMC->show();
  // These clips have stood on their first frames since the box was built.
  McUtil::playAllClips(*hakoOpenMC);
  clearFlg = true;
  playSE("SE_HAKO_OPEN");
  changeSceneMode(STATUS_END);
}

void BOX_BASE::startResetDelay(int steps) {
  resetDelayCnt = 0;
  resetDelayMax = steps;
  changeSceneMode(STATUS_RESET_DELAY);
}

void BOX_BASE::setInputEnabled(bool enabled) { Tutility::toEnabled(*this, enabled); }

void BOX_BASE::_remove() {
  McUtil::stopAllClips(*this);
  // Registrations go before the movers and panels, so no handler is left that refers to this box.
  clickManager.removeEventListenerAll(*this);
  clickManager.removeEventListener(*this);
  for (const auto& mover : movers) mover->_remove();
  removePanels(*this);
  // The box itself stays where it is, for the scene to detach.
  main.mcInBmpDisposer->deleteDisplayObject(this, false);
}

std::string BOX_BASE::nameFor(std::string_view pattern, int no) {
  return fmt::format(fmt::runtime(pattern), no);
}

std::string BOX_BASE::nameFor(std::string_view pattern, Cell cell, int columns) {
  // Equal positions mean a single "{}", so the cell needs one running number: row 2, column 3 of 4
  // columns gives (2 - 1) * 4 + 3 = 7.
  if (pattern.find("{}") == pattern.rfind("{}")) {
    return nameFor(pattern, (cell.row - 1) * columns + cell.column);
  }
  return fmt::format(fmt::runtime(pattern), cell.row, cell.column);
}

rt::MovieClip& BOX_BASE::art(std::string_view path) const {
  rt::MovieClip& clip = child(path);
  Tutility::toEnabled(clip, false);
  return clip;
}

BOX_BASE::Clips BOX_BASE::arts(std::string_view pattern, int count, int first) const {
  Clips clips = numbered(pattern, count, first);
  for (rt::MovieClip& clip : clips) Tutility::toEnabled(clip, false);
  return clips;
}

void BOX_BASE::showAll(const Clips& clips) {
  for (rt::MovieClip& clip : clips) clip.show();
}

void BOX_BASE::hideAll(const Clips& clips) {
  for (rt::MovieClip& clip : clips) clip.hide();
}

void BOX_BASE::showAt(rt::DisplayObject& marker, rt::Point position) {
  marker.setPosition(position);
  marker.show();
}

// Hiding alone is not enough, because firstHit also counts hidden parts. Only x changes, and
// showAt sets the whole position again.
void BOX_BASE::park(rt::DisplayObject& marker) {
  marker.hide();
  marker.setX(PARKED_X);
}

void BOX_BASE::playFrom(rt::MovieClip& clip, std::string_view label) {
  clip.gotoAndPlay(label);
  McUtil::playAllClips(clip);
}

void BOX_BASE::holdAt(rt::MovieClip& clip, std::string_view label) {
  clip.gotoAndStop(label);
  McUtil::stopAllClips(clip);
}

// Keeps a reference to the latch, which must live as long as the registration. The code must not
// be 0, which reads as "nothing happened".
rt::PointerListener BOX_BASE::latching(int& latch, int code) {
  return [&latch, code](const rt::PointerEvent&) { latch = code; };
}

rt::PointerListener BOX_BASE::latching(int& latch, int code, rt::Point& point) {
  return [&latch, code, &point](const rt::PointerEvent& event) {
    latch = code;
    point = event.stage;
  };
}

rt::PointerListener BOX_BASE::latchingKey(int& latch) {
  return [this, &latch](const rt::PointerEvent& event) { latch = clickManager.getKey(event); };
}

// Keys are the list's own numbers, which later land in a latch, so no hit area may have the number
// 0.
void BOX_BASE::keyHitAreas(const Clips& hitAreas) {
  for (int no : hitAreas.numbers()) {
    // A key is read from the event's target, which must therefore be the hit area itself.
    hitAreas[no].setPointerChildren(false);
    clickManager.setKey(hitAreas[no], no);
  }
}

void BOX_BASE::latchTaps(const Clips& hitAreas) {
  keyHitAreas(hitAreas);
  for (rt::MovieClip& area : hitAreas) clickManager.addEventListener(area, latchingKey(buttonFlg));
}

void BOX_BASE::latchTaps(rt::MovieClip& hitArea, int code) {
  clickManager.addEventListener(hitArea, latching(buttonFlg, code));
}

void BOX_BASE::latchPresses(const Clips& hitAreas) {
  keyHitAreas(hitAreas);
  for (rt::MovieClip& area : hitAreas) {
    clickManager.addEventListenerDown(area, latchingKey(buttonFlg));
  }
}

void BOX_BASE::latchPresses(rt::MovieClip& hitArea, int code) {
  clickManager.addEventListenerDown(hitArea, latching(buttonFlg, code));
}

// With `buttonUpFlg` as the slide-off latch, sliding off looks the same as a release. With
// `buttonOutFlg` the box can tell them apart.
void BOX_BASE::latchPushes(const Clips& hitAreas, int& slideOffLatch) {
  keyHitAreas(hitAreas);
  for (rt::MovieClip& area : hitAreas) {
    clickManager.addEventListenerDownUp(area, latchingKey(buttonDownFlg), latchingKey(buttonUpFlg));
    clickManager.addEventListenerOut(area, latchingKey(slideOffLatch));
  }
}

void BOX_BASE::latchBoxTaps() {
  clickManager.addEventListener(*this, latching(buttonFlg, BOX_TAPPED, touchPoint));
}

// Only the press stores a point, so `touchPoint` still holds it when the release is handled.
void BOX_BASE::latchBoxPushes() {
  clickManager.addEventListenerDownUp(*this, latching(buttonDownFlg, 1, touchPoint),
                                      latching(buttonUpFlg, 1));
  clickManager.addEventListenerOut(*this, latching(buttonUpFlg, 1));
}

// All phases share one latch, so a press and a move between two steps leave only GAMEN_MOVE. The
// press is still in `touchPoint`, as moves write to `movePoint`.
void BOX_BASE::latchBoxDrags() {
  clickManager.addEventListenerDownUp(*this, latching(touchFlg, GAMEN_DOWN, touchPoint),
                                      latching(touchFlg, GAMEN_UP));
  clickManager.addEventListenerMove(*this, latching(touchFlg, GAMEN_MOVE, movePoint));
  clickManager.addEventListenerOut(*this, latching(touchFlg, GAMEN_UP));
}

// Each mover is allocated on its own, so the returned reference stays valid as the vector grows.
MyMove& BOX_BASE::makeMover() { return *movers.emplace_back(std::make_unique<MyMove>()); }

BOX_BASE::Movers BOX_BASE::makeMovers(int count) {
  Movers made;
  while (made.size() < count) made.add(makeMover());
  return made;
}

void BOX_BASE::stepMovers() {
  for (const auto& mover : movers) mover->play_loop();
}

void BOX_BASE::stopMovers() {
  for (const auto& mover : movers) mover->moveAllStop();
}

bool BOX_BASE::anyMoving() const {
  return std::ranges::any_of(movers, [](const auto& mover) { return mover->isMoving(); });
}

// Fractions are cut off: 0.25 seconds at 30 steps a second is 7.5 and gives 7. A very short time
// can give 0.
int BOX_BASE::steps(double seconds) const { return static_cast<int>(seconds * main.fps); }

// With a limit of 3 the answers are false, false, true, and then the same again. A limit of 1 or
// less is true each time.
bool BOX_BASE::countUp(int& counter, int limit) {
  if (++counter < limit) return false;
  counter = 0;
  return true;
}

void BOX_BASE::playSE(std::string_view name) const { soundMaster.playSE(name); }

void BOX_BASE::playResetSE() {
  // The flag is false only on the first call, which sets it and stays silent.
  if (std::exchange(firstSeSkipFlg, true)) playSE("SE_SWITCH_UP");
}

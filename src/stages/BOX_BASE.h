#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "stages/Grid.h"
#include "stages/Numbered.h"

class Main;
class MyClickManager;
class MyMove;
class SoundMaster;

// The base of every puzzle box. The game scene builds a box by name, orders a reset, steps it once
// a frame, watches `clearFlg` and calls `_remove`; the box knows nothing else of the game.
//
// Pointer handlers only write a latch. A box's `play_loop` takes its latches, steps its movers,
// acts, and ends with the base step, which carries out resets and the opening. The start state is
// whatever `boxResetProcess` sets. docs/adding-a-box.md walks through a whole box.
class BOX_BASE : public rt::MovieClip {
 public:
  // A step that does not end with this one keeps a reset order waiting and holds the open delay.
  virtual void play_loop();
  void boxResetOrder() { resetFlg = true; }
  // Tears down every clip, registration, panel and mover, so that a box needs no teardown of its
  // own.
  virtual void _remove();

  // Raised when the box opens. The game scene lowers it again.
  bool clearFlg = false;

 protected:
  using Clips = Numbered<rt::MovieClip&>;
  using Movers = Numbered<MyMove&>;

  // A box numbers statuses of its own from 100. The base treats those as STATUS_TAIKI.
  static constexpr int STATUS_END = 0;
  static constexpr int STATUS_TAIKI = 1;
  static constexpr int STATUS_RESET_DELAY = 2;

  // What `latchBoxTaps` writes into `buttonFlg`. No control has this number.
  static constexpr int BOX_TAPPED = -1;
  // The phases of a touch on the whole box, in `touchFlg`.
  static constexpr int GAMEN_DOWN = 1;
  static constexpr int GAMEN_MOVE = 2;
  static constexpr int GAMEN_UP = 3;

  // Takes `_hakoCloseMC` and `_hakoOpenMC` as the closed and the open art.
  BOX_BASE();
  ~BOX_BASE() override;

  // --- The life of a box. An override of the three virtual steps calls the base's first. ---

  // Both arts become deaf, and the open art waits hidden and stopped until the box opens.
  void setHakoMC(rt::MovieClip& closeMC, rt::MovieClip& openMC);
  // Clears the latches and returns to STATUS_TAIKI.
  virtual void boxResetProcess();
  // Takes no more input and opens one second later.
  virtual void solved();
  // Shows the open art and plays it, with every clip inside it, from the start.
  virtual void hakoOpen();
  // Resets after that many steps, and drops reset orders until then.
  void startResetDelay(int steps);
  void changeSceneMode(int status) { statusFlg = status; }
  void setInputEnabled(bool enabled);

  // --- Children. In a pattern, "{}" stands for the number: "_panel{}MC". ---

  template <class T = rt::MovieClip>
  Numbered<T&> numbered(std::string_view pattern, int count, int first = 1) const {
    Numbered<T&> list;
    for (int no = first; no < first + count; ++no) list.add(child<T>(nameFor(pattern, no)));
    return std::move(list).from(first);
  }
  // For names whose numbers do not count up. The list counts from 1 all the same.
  template <class T = rt::MovieClip>
  Numbered<T&> listed(std::string_view pattern, const Numbered<int>& names) const {
    Numbered<T&> list;
    for (int no : names) list.add(child<T>(nameFor(pattern, no)));
    return list;
  }
  // Two "{}" stand for row and column; a single one numbers the cells row by row.
  template <class T = rt::MovieClip>
  Grid<T&> grid(std::string_view pattern, int rows, int columns) const {
    Numbered<T&> list;
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= columns; ++column) {
        list.add(child<T>(nameFor(pattern, {row, column}, columns)));
      }
    }
    return Grid<T&>(std::move(list), columns);
  }
  // Children that only show something. They are made deaf, so touches pass through them.
  rt::MovieClip& art(std::string_view path) const;
  Clips arts(std::string_view pattern, int count, int first = 1) const;

  static void showAll(const Clips& clips);
  static void hideAll(const Clips& clips);
  // A marker is either shown on something, or hidden and parked off the screen.
  static void showAt(rt::DisplayObject& marker, rt::Point position);
  static void park(rt::DisplayObject& marker);
  // Both act on the clips nested in `clip` as well.
  static void playFrom(rt::MovieClip& clip, std::string_view label = "ANIM_START");
  static void holdAt(rt::MovieClip& clip, std::string_view label = "ANIM_START");

  // The first part whose bounding box holds a stage point. Hidden parts count.
  template <class T>
  static std::optional<int> firstHit(const Numbered<T&>& parts, rt::Point onStage) {
    for (int no : parts.numbers()) {
      if (parts[no].hitTestBounds(onStage)) return no;
    }
    return std::nullopt;
  }
  template <class T>
  static std::optional<Cell> firstHit(const Grid<T&>& parts, rt::Point onStage) {
    if (const auto no = firstHit(parts.items(), onStage)) return parts.cellOf(*no);
    return std::nullopt;
  }

  // --- Input. A latch holds the last thing written since it was taken, or 0. ---

  static int take(int& latch) { return std::exchange(latch, 0); }

  // Each writes the hit area's number, or the code, into `buttonFlg`. A tap is a release that ends
  // a press on the same control.
  void latchTaps(const Clips& hitAreas);
  void latchTaps(rt::MovieClip& hitArea, int code);
  void latchPresses(const Clips& hitAreas);
  void latchPresses(rt::MovieClip& hitArea, int code);
  // Buttons that are held: the number goes into `buttonDownFlg`, and then into `buttonUpFlg`, or
  // into `slideOffLatch` (`buttonUpFlg` or `buttonOutFlg`) if the finger slides off.
  void latchPushes(const Clips& hitAreas, int& slideOffLatch);
  // A tap anywhere on the box: BOX_TAPPED in `buttonFlg`, and the release in `touchPoint`.
  void latchBoxTaps();
  // A push anywhere on the box: 1 in `buttonDownFlg` with the press in `touchPoint`, and then 1 in
  // `buttonUpFlg`. Sliding off the box counts as the release.
  void latchBoxPushes();
  // A drag anywhere on the box: its phases in `touchFlg`, the press in `touchPoint` and the finger
  // in `movePoint`. Sliding off the box counts as GAMEN_UP.
  void latchBoxDrags();
  // Handlers for any other registration with `clickManager`. The second also keeps the stage point.
  static rt::PointerListener latching(int& latch, int code);
  static rt::PointerListener latching(int& latch, int code, rt::Point& point);

  // --- Motion, time and sound. ---

  // The box keeps its movers, and steps them in the order in which they were made.
  MyMove& makeMover();
  Movers makeMovers(int count);
  void stepMovers();
  // Ends every motion without its callback.
  void stopMovers();
  bool anyMoving() const;

  // Whole steps in that many seconds.
  int steps(double seconds) const;
  // Counts one step. On reaching the limit it answers true and starts again from 0.
  static bool countUp(int& counter, int limit);

  void playSE(std::string_view name) const;
  // The click of controls springing back. It is silent in the reset that starts the box.
  void playResetSE();

  Main& main;
  SoundMaster& soundMaster;
  MyClickManager& clickManager;

  int buttonFlg = 0;
  int buttonUpFlg = 0;
  int buttonDownFlg = 0;
  int buttonOutFlg = 0;
  int touchFlg = 0;
  rt::Point touchPoint;
  rt::Point movePoint;

  int statusFlg = STATUS_END;
  bool openStartFlg = false;  // From the solving step until the box opens.
  int delayCnt = 0;           // Free for a box's own timed statuses.

  rt::MovieClip* hakoCloseMC = nullptr;
  rt::MovieClip* hakoOpenMC = nullptr;

 private:
  static std::string nameFor(std::string_view pattern, int no);
  static std::string nameFor(std::string_view pattern, Cell cell, int columns);

  void keyHitAreas(const Clips& hitAreas);
  rt::PointerListener latchingKey(int& latch);

  const int OPEN_DELAY_MAX;
  int openDelayCnt = 0;
  bool resetFlg = false;
  int resetDelayCnt = 0;
  int resetDelayMax = 0;
  bool firstSeSkipFlg = false;
  std::vector<std::unique_ptr<MyMove>> movers;
};

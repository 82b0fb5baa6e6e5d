#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "framework/display/Tutility.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Files.h"
#include "runtime/system/FrameListener.h"
#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"
#include "support/GameTest.h"

// Pictures 0 to 2, of which the last is lower than the others.
struct TestPanelMC final : PicturePanelMC {
  TestPanelMC() : PicturePanelMC({.key = "TEST_PANEL_", .min = 0, .max = 2, .reset = 0}) {}
};
inline const rt::ClipClass<TestPanelMC> testPanelClass;

// Drives one box as the game scene would, but over a deaf title, so that a test can reach it and
// count its steps. The library holds the art in tests/stages/art as well.
class BoxTest : public GameTest {
 protected:
  static constexpr rt::Point ORIGIN{320, 560};
  static constexpr int SECOND = 24;

  void SetUp() override {
    useDevice({.extraArtFolders = {rt::files::executableDirectory() / "tests/stages/art"}});
    for (const auto& layer : launch().children()) Tutility::toEnabled(*layer, false);
  }

  void TearDown() override {
    stepper.stop();
    if (box) box->_remove();
    box.reset();
    GameTest::TearDown();
  }

  // Shows the box and runs its first step.
  void put(const rt::Ref<rt::MovieClip>& clip) {
    box = &dynamic_cast<BOX_BASE&>(*clip);
    box->setPosition(ORIGIN);
    box->boxResetOrder();
    main().addChild(box);
    stepper.start();
    wait();
    game().takeSounds();
  }

  rt::Point placeOf(std::string_view name) const { return box->child(name).stageBounds().centre(); }
  // Returns right after the step that acts on the press, with the finger lifted.
  void press(std::string_view name) {
    game().stage().pointerDown(placeOf(name));
    wait();
    game().stage().pointerUp(placeOf(name));
  }
  void tap(rt::Point inBox) { game().tap(ORIGIN + inBox); }

  // The number of frames after which the box is open, or -1 if it stays closed.
  int framesUntilOpen() {
    for (int frames = 0; frames <= 4 * SECOND; ++frames, wait()) {
      if (box->clearFlg) return frames;
    }
    return -1;
  }

  rt::Ref<BOX_BASE> box;

 private:
  rt::FrameListener stepper{[this] { box->play_loop(); }};
};

/*
 * Draws the curtain clip on a headless host and checks what it covers and when it reports back.
 * One helper turns a rendering into opacities, so the smallest value proves full cover and the
 * largest proves none. The other tests step the host by hand and count callbacks, or build clips
 * by name and read their visibility.
 */
#include "framework/Loading.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/system/HeadlessHost.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"

namespace {

class LoadingTest : public testing::Test {
 protected:
  // The opacity of the curtain at each pixel of the largest visible area.
  std::vector<rt::Argb> opacities() {
    // Shifting by half of 840 and 1270 puts the clip's origin in the middle of the bitmap, so x
    // from -420 to 420 is seen.
    auto pixels =
        rt::BitmapData::drawn(*curtain, 840, 1270, rt::Matrix::translation(420, 635))->pixels();
    // Only the alpha byte is left: 0xFF000000 becomes 255.
    for (auto& pixel : pixels) pixel >>= 24;
    return pixels;
  }

  rt::HeadlessHost host;
  rt::Runtime runtime{host, rt::Settings::shipped()};
  rt::Ref<Loading> curtain = rt::make<Loading>();
};

TEST_F(LoadingTest, HidesTheWholeVisibleAreaWhenClosedAndNoneOfItWhenOpen) {
  EXPECT_FALSE(curtain->visible());
  curtain->startFadeOut();
  EXPECT_EQ(curtain->position(), (rt::Point{320, 560}));
  for (const int frame : {Loading::CLOSED_FRAME, Loading::HELD_FRAME}) {
    curtain->gotoAndStop(frame);
    EXPECT_EQ(std::ranges::min(opacities()), 255u) << "frame " << frame;
  }
  curtain->gotoAndStop(Loading::OPEN_FRAME);
  EXPECT_EQ(std::ranges::max(opacities()), 0u);
}

TEST_F(LoadingTest, CallsBackOnceWhenNextOpenEvenIfItClosedAgainMeanwhile) {
  int calls = 0;
  runtime.stage().addChild(curtain);
  curtain->startFadeOut();
  curtain->startFadeIn([&] { ++calls; });
  host.stepFrames(3);
  // Closing again after 3 frames must keep the callback pending, not drop or run it.
  curtain->startFadeOut();
  host.stepFrames(15);
  EXPECT_EQ(calls, 0);
  host.stepFrames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(curtain->isShown());

  curtain->startFadeOut();
  host.stepFrames(30);
  EXPECT_EQ(calls, 1);
}

TEST_F(LoadingTest, TheAdvertisementFaceBlinksTwiceInEachLoop) {
  const auto face = rt::makeClip("CM_顔_アニメ_18");
  std::string eyes;
  // The step sits in the loop header, so the first look comes before any frame has passed.
  for (int frame = 0; frame < 60; ++frame, host.stepFrames()) {
    const bool open = face->child("_openFaceMC").visible();
    ASSERT_NE(open, face->child("_closeFaceMC").visible());
    eyes += open ? 'o' : '-';
  }
  const std::string loop = "ooooooooooooooo---ooo---oooooo";
  EXPECT_EQ(eyes, loop + loop);
}

TEST_F(LoadingTest, TheGuidesNeverShow) {
  EXPECT_FALSE(rt::makeClip("_600x500位置合わせ用_12")->visible());
  EXPECT_FALSE(rt::makeClip("背景合わせ完成_7")->visible());
}

}  // namespace

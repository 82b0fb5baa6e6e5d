/*
 * Sends taps to the game while a TapEffectManager is alive and checks which EffectMC children of
 * main are visible once frames have run.
 */
#include "framework/input/TapEffectManager.h"

#include "framework/SceneController.h"
#include "framework/input/EffectMC.h"
#include "support/CanvasTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TapEffectManagerTest : public CanvasTest {
 protected:
  std::vector<rt::Point> ripples() {
    std::vector<rt::Point> shown;
    for (const auto& child : main().children()) {
      if (dynamic_cast<EffectMC*>(child.get()) && child->visible()) {
        shown.push_back(child->position());
      }
    }
    return shown;
  }
};

TEST_F(TapEffectManagerTest, TheLastTapOfAFrameRipplesOnce) {
  TapEffectManager effects;
  wait();
  tap({10, 10});
  tap({200, 300});
  wait();
  EXPECT_THAT(ripples(), ElementsAre(rt::Point{200, 300}));
  wait(24);
  EXPECT_THAT(ripples(), IsEmpty());

  tap({200, 300});
  wait();
  // The ripple of the tap above is only a frame old here, so the empty list shows that disabling
  // hides a running ripple as well as ignoring later taps.
  effects.effectDisable();
  tap({200, 300});
  wait();
  EXPECT_THAT(ripples(), IsEmpty());
}

TEST_F(TapEffectManagerTest, AFullPoolShowsNoMore) {
  TapEffectManager effects;
  // This makes one tap more than TAP_EFFECT_MAX. The last ripple stands at 100 + 29 = 129, so the
  // extra tap is dropped and takes no running ripple away.
  for (int taps = 0; taps <= TapEffectManager::TAP_EFFECT_MAX; ++taps) {
    tap({100.0 + taps, 100});
    game().runtime().enterFrame.emit();  // Without the timelines, so that no ripple ends.
  }
  EXPECT_EQ(ripples().size(), 30u);
  EXPECT_EQ(ripples().back().x, 129);
}

TEST_F(TapEffectManagerTest, NothingRipplesOverTheCurtain) {
  TapEffectManager effects;
  main().sceneController->toScene(main().titleSceneClass);
  canvas->raiseToTop();
  tap({200, 300});
  wait();
  EXPECT_THAT(ripples(), IsEmpty());
}

}  // namespace

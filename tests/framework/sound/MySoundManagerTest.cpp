/*
 * Plays registered music and effects on a headless host whose clock moves only when a test
 * advances it, and reads the results from the sound channels. Positions and volumes can therefore
 * be checked against exact times. The fixture's suspended flag and the manager's suspend and
 * resume calls together act out a loss of focus. A counting store shows when levels are written.
 * Many tests turn on the difference between music that is playing and music that is merely
 * current, since asking for the current piece again does not start it.
 */
#include "framework/sound/MySoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "runtime/system/Console.h"
#include "runtime/system/HeadlessHost.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "save/BaseSharedObject.h"

namespace {

constexpr int FPS = 24;
constexpr double FRAME_MS = 1000.0 / FPS;

struct CountingStore : BaseSharedObject {
  // The count is above zero after the increment, so the result converts to true and each flush
  // reports success.
  bool flush() override { return ++flushes; }
  int flushes = 0;
};

// Two pieces of music, "long" (80 s) and "short" (three times 4 s), and the effects "a" to "g"
// (3.8 s each).
class Sounds : public testing::Test {
 protected:
  Sounds() {
    sm.addBGM("long", "BGM_MAIN", 0, 30000, 1.5);
    sm.addBGM("short", "SE_THEME_STAR", 0, 3, 1);
    for (const char name : std::string("abcdefg")) sm.addSE({&name, 1}, "SE_GHOST", 0, 1, 1);
    host.stepFrames();
  }

  const MySound& bgm(std::string_view name = "long") const { return *sm.findBGM(name); }
  const MySound& se(std::string_view name) const { return *sm.findSE(name); }

  // Both are not-a-number without a channel, which fails any comparison.
  static double volume(const MySound& sound) {
    return sound.soundChannel() ? sound.soundChannel()->volume() : NAN;
  }
  static double position(const MySound& sound) {
    return sound.soundChannel() ? sound.soundChannel()->position() : NAN;
  }

  void playEffects(std::string_view names) {
    for (const char name : names) {
      sm.playSE({&name, 1});
      // The pause gives each effect its own starting time, so which one is oldest is never in
      // doubt.
      host.advance(10);
    }
  }
  std::string soundingEffects() const {
    std::string names;
    for (const char name : std::string("abcdefg")) {
      if (se({&name, 1}).isPlay()) names += name;
    }
    return names;
  }

  // What the app does when it loses the focus and gets it back.
  void leave() {
    // The flag changes before the calls on both ways. The argument true marks the system's hold,
    // which the manager keeps apart from the one the game takes without an argument.
    suspended = true;
    sm.chudanBGM(true);
    sm.chudanSEAll(true);
  }
  void comeBack() {
    suspended = false;
    sm.rePlayBGM(true);
    sm.rePlaySEAll(true);
  }

  // While the result lives, the runtime refuses every start.
  static auto takeAllChannels() {
    // Plays until the runtime hands back no channel. The pointers keep the channels occupied, so
    // clearing the vector frees them again.
    const rt::Sound filler("BGM_MAIN");
    std::vector<std::unique_ptr<rt::SoundChannel>> taken;
    while (auto channel = filler.play()) taken.push_back(std::move(channel));
    return taken;
  }

  // The order matters: the runtime uses the host, and the manager is built from the store and the
  // flag, so each is made before its user and destroyed after it.
  rt::HeadlessHost host;
  rt::Runtime runtime{host, rt::Settings::shipped()};
  CountingStore store;
  bool suspended = false;
  MySoundManager sm{store, suspended, FPS};
};

TEST_F(Sounds, FirstRegistrationStaysAndUnknownNamesDisturbNothing) {
  sm.addSE("loud", "SE_HIT", 0, 1, 3);
  sm.addSE("loud", "SE_HIT", 0, 1, 0.5);
  sm.addSE("", "SE_HIT", 0, 1, 1);
  // The registered volume of 3 is capped at 2.5, and the second registration with 0.5 changes
  // nothing.
  EXPECT_EQ(sm.getSeDefaultVolPer("loud"), 2.5);
  EXPECT_EQ(sm.findSE(""), nullptr);
  EXPECT_EQ(sm.getBgmDefaultVolPer("loud"), 0);

  sm.playBGM("long");
  // The unknown "z" comes when five effects are sounding and must not push one out. Likewise "a"
  // names an effect, so asking for it as music must not stop "long".
  playEffects("abcdez");
  sm.playBGM("a");
  EXPECT_EQ(soundingEffects(), "abcde");
  EXPECT_TRUE(bgm().isPlay());
}

TEST_F(Sounds, SixthEffectCutsOffTheOneStartedLongestAgo) {
  playEffects("abcdef");
  EXPECT_EQ(soundingEffects(), "bcdef");

  // Starting "b" again makes it the newest, so the order is now c, d, e, f, b. That is why "g"
  // cuts off "c" and not "b".
  playEffects("b");
  EXPECT_EQ(soundingEffects(), "bcdef");
  EXPECT_NEAR(position(se("b")), 10, 1);
  playEffects("g");
  EXPECT_EQ(soundingEffects(), "bdefg");

  sm.stopSE("f");
  playEffects("a");
  EXPECT_EQ(soundingEffects(), "abdeg");
}

TEST_F(Sounds, SceneChangeLeavesWhatIsPlayingAndKeepsCountingIt) {
  playEffects("ab");
  host.advance(3000);
  playEffects("c");
  sm.playBGM("long");
  host.advance(1000);
  // By now "a" and "b" have run past their 3.8 s and "c" has not. The five effects started next
  // push "c" out, which shows that it still counted as the oldest.
  sm.no_play_del_all();
  EXPECT_EQ(soundingEffects(), "c");
  EXPECT_TRUE(bgm().isPlay());

  playEffects("defga");
  EXPECT_EQ(soundingEffects(), "adefg");
}

TEST_F(Sounds, OneMusicPlaysAtATimeAndAskingAgainLeavesItRunning) {
  sm.playBGM("long");
  host.advance(500);
  sm.playBGM("long");
  EXPECT_NEAR(position(bgm()), 500, 1);
  EXPECT_EQ(volume(bgm()), 1.5);

  sm.playBGM("short");
  EXPECT_FALSE(bgm().isPlay());
  sm.clearBGMAll();
  EXPECT_FALSE(bgm("short").isPlay());
  // Asking for the current piece does nothing, so this start also proves that clearing made
  // "short" no longer current.
  sm.playBGM("short");
  EXPECT_TRUE(bgm("short").isPlay());
}

TEST_F(Sounds, RepeatsFromItsStartPositionAsOftenAsRegistered) {
  // From 3000 to the end of a 4 s sound is 1 s, played twice. After 1200 ms of playing it is 200
  // ms into the second pass, at 3200, and after 2100 ms it is over.
  sm.addBGM("tail", "SE_THEME_STAR", 3000, 2, 1);
  sm.playBGM("tail");
  host.advance(500);
  leave();
  comeBack();
  EXPECT_NEAR(position(bgm("tail")), 3500, 1);
  host.advance(700);
  EXPECT_NEAR(position(bgm("tail")), 3200, FRAME_MS);
  host.advance(900);
  EXPECT_FALSE(bgm("tail").isPlay());
}

TEST_F(Sounds, FadesMoveATenthAtEachStepOfASecond) {
  sm.playFadeBGM("long", 1000);
  EXPECT_EQ(volume(bgm()), 0);
  // Moves the checks to the middle of each 100 ms step, away from the frames on which the level
  // changes. One step is a tenth of 1.5, or 0.15.
  host.advance(50);
  for (int step = 1; step <= 10; ++step, host.advance(100)) {
    EXPECT_NEAR(volume(bgm()), 0.15 * step, 1e-9);
  }
  EXPECT_FALSE(bgm().isFade());

  sm.stopFadeBGM(1000);
  host.advance(400);
  const double halfway = volume(bgm());
  // The tolerance admits 0.9 and 0.75, the levels after four and five steps, since the frame
  // decides which has been reached.
  EXPECT_NEAR(halfway, 0.8, 0.11);
  sm.playBGM("long");
  EXPECT_EQ(volume(bgm()), halfway) << "it is current until it has faded out";
  host.advance(700);
  EXPECT_FALSE(bgm().isPlay());
  sm.playBGM("long");
  EXPECT_EQ(volume(bgm()), 1.5);
}

TEST_F(Sounds, FadeShorterThanAStepEndsAtItsFirstStep) {
  sm.playFadeBGM("long", 50);
  // Recomputing the volume must not finish the fade early: it stays at the starting level until a
  // frame takes the first step.
  sm.changeBgmVol();
  EXPECT_EQ(volume(bgm()), 0);
  host.stepFrames();
  EXPECT_EQ(volume(bgm()), 1.5);

  sm.stopFadeBGM(0);
  sm.changeBgmVol();
  EXPECT_EQ(volume(bgm()), 1.5);
  host.advance(150);
  EXPECT_FALSE(bgm().isPlay());
}

TEST_F(Sounds, FadingStopOfMusicThatHasEndedCompletesAtOnce) {
  sm.playBGM("short");
  // Three passes of 4 s end at 12000 ms, so the music is over by now without having been stopped.
  host.advance(12500);
  sm.playBGM("short");
  EXPECT_FALSE(bgm("short").isPlay()) << "it is still current";
  sm.stopFadeBGM(1000);
  sm.playBGM("short");
  EXPECT_TRUE(bgm("short").isPlay());
}

TEST_F(Sounds, FadeInWaitsOutASuspensionAndASwitchOff) {
  sm.playFadeBGM("short", 1000);
  host.advance(350);
  leave();
  host.advance(5000);
  comeBack();
  // Four steps were done after 350 ms, and the 5000 ms away add none. Switching the music off
  // below holds the fade in the same way, so it is still pending after 2000 ms.
  EXPECT_NEAR(volume(bgm("short")), 0.4, 1e-9);

  sm.volOffBGM();
  host.advance(2000);
  EXPECT_EQ(volume(bgm("short")), 0);
  EXPECT_TRUE(bgm("short").isFade());
}

TEST_F(Sounds, MusicSuspendedWhileFadingOutStartsAfreshAndCanBeSuspendedAgain) {
  sm.playBGM("long");
  sm.stopFadeBGM(1000);
  host.advance(350);
  leave();
  // Suspending ends a fade-out for good, so nothing is resumed. The 2000 ms below would show a
  // leftover of the old fade as a lowered volume.
  comeBack();
  EXPECT_FALSE(bgm().isPlay());

  sm.playBGM("long");
  host.advance(2000);
  EXPECT_EQ(volume(bgm()), 1.5);
  leave();
  EXPECT_FALSE(bgm().isPlay());
}

TEST_F(Sounds, SuspendedAppIgnoresRequestsAndResumesWhereItWas) {
  sm.playBGM("long");
  sm.playSE("a");
  host.advance(700);
  leave();
  sm.playSE("b");
  sm.playBGM("short");
  // Stops and the switch-off are ignored during a suspension as well as starts. If one got
  // through, the sound would be missing or silent after the return.
  sm.stopSE("a");
  sm.stopSEAll();
  sm.stopBGM();
  sm.stopFadeBGM(100);
  sm.volOffBGM();
  sm.no_play_del_all();
  host.advance(60000);
  EXPECT_EQ(soundingEffects(), "");
  EXPECT_FALSE(bgm().isPlay() || bgm("short").isPlay());

  comeBack();
  EXPECT_EQ(soundingEffects(), "a");
  EXPECT_NEAR(position(se("a")), 700, 1);
  EXPECT_NEAR(position(bgm()), 700, 1);
  EXPECT_EQ(volume(bgm()), 1.5);
}

TEST_F(Sounds, ResumesOnlyWhenGameAndSystemHaveBothLetGo) {
  sm.playBGM("long");
  sm.playSE("a");
  sm.chudanBGM();
  sm.chudanSEAll();
  leave();
  // This lifts only the system's hold. The game's own hold is still there until the calls without
  // an argument.
  comeBack();
  EXPECT_FALSE(bgm().isPlay() || se("a").isPlay());
  sm.rePlayBGM();
  sm.rePlaySEAll();
  EXPECT_TRUE(bgm().isPlay() && se("a").isPlay());
}

TEST_F(Sounds, MuteHoldsEveryChangeUntilEitherSideLiftsIt) {
  sm.playBGM("long");
  sm.mute();
  sm.mute(true);
  sm.playSE("a");
  sm.volOnBGM();
  sm.setBgmVol(0.5);
  EXPECT_EQ(volume(bgm()), 0);
  EXPECT_EQ(volume(se("a")), 0);

  // Lifting one side is enough to be heard, although the game's mute flag stays set. The level set
  // meanwhile now takes effect: 1.5 * 0.5 = 0.75.
  sm.unMute(true);
  EXPECT_EQ(volume(bgm()), 0.75);
  EXPECT_EQ(volume(se("a")), 1);
  EXPECT_TRUE(sm.isMuted());
  EXPECT_FALSE(sm.isMutedFromSystem());
}

TEST_F(Sounds, SwitchedOffSoundsPlayOnSilently) {
  sm.playBGM("short");
  sm.volOffBGM();
  sm.volOffSE();
  sm.mute(true);
  sm.unMute(true);
  sm.setMasterVol(0.5);
  EXPECT_EQ(volume(bgm("short")), 0);
  // Past 4000 ms "short" is in its second pass, so the switch-off has to hold when a repetition
  // starts too.
  host.advance(4500);
  playEffects("a");
  EXPECT_EQ(volume(se("a")), 0);

  sm.volOnSE();
  EXPECT_EQ(volume(se("a")), 0.5);
  EXPECT_EQ(volume(bgm("short")), 0) << "in its second repetition too";
}

TEST_F(Sounds, LevelsAreCutToHundredthsAndSavedASecondAfterTheLastChange) {
  EXPECT_EQ(store.flushes, 1) << "the first run's defaults";
  // Levels are held between 0 and 1 and cut, not rounded. In floating point 0.29 * 100 is just
  // under 29, so 0.28 is kept. The ten frames between the changes are fewer than the 24 of a
  // second, so each change starts the wait anew.
  for (const auto& [written, kept] : {std::pair{1.5, 1.0}, {-0.2, 0}, {0.29, 0.28}, {0.5, 0.5}}) {
    host.stepFrames(10);
    sm.setBgmVol(written);
    EXPECT_EQ(store.data["bgmVol"].toNumber(), kept);
  }
  host.stepFrames(FPS - 1);
  EXPECT_EQ(store.flushes, 1);
  host.stepFrames();
  EXPECT_EQ(store.flushes, 2);
  host.stepFrames(2 * FPS);
  EXPECT_EQ(store.flushes, 2);

  // Asking for the master volume has an effect: with music at 0.5 and effects at 1 it comes out at
  // 0.75 and both take that level. The two checks below depend on this call, the last being 1.5 *
  // 0.75 = 1.125.
  EXPECT_EQ(sm.masterVol(), 0.75);
  EXPECT_EQ(store.data["seVol"].toNumber(), 0.75);
  EXPECT_EQ(sm.getBgmCurrentVolPer("long"), 1.125);
}

TEST_F(Sounds, SavedLevelsAreReadAtStartButAppliedOnlyOnRequest) {
  store.data.set("seVol", "0.25");
  MySoundManager nextRun(store, suspended, FPS);
  nextRun.addSE("a", "SE_HIT", 0, 1, 2);
  // The saved 0.25 is not yet in use, so the registered 2 comes back unchanged. Applying the
  // levels makes it 2 * 0.25 = 0.5.
  EXPECT_EQ(nextRun.getSeCurrentVolPer("a"), 2);
  nextRun.changeMasterVol();
  EXPECT_EQ(nextRun.getSeCurrentVolPer("a"), 0.5);
}

TEST_F(Sounds, LoopFadeShapesEveryRepetition) {
  sm.setLoopFedeBGM("short", 1000);
  sm.playBGM("short");
  double now = 0;
  for (const auto& [time, level] :
       {std::pair{450, 0.5}, {2050, 1}, {3750, 0.2}, {3990, 0}, {4290, 0.3}}) {
    // The table holds times since the start, so only the difference to the previous one is
    // advanced. At 3750 ms 250 are left of the pass, giving 0.2, and 4290 is 290 ms into the next
    // pass, in its third step.
    host.advance(time - std::exchange(now, time));
    EXPECT_NEAR(volume(bgm("short")), level, 1e-9) << time;
  }

  sm.resetBGM("short");
  EXPECT_FALSE(bgm("short").isPlay());
  sm.stopBGM();
  sm.playBGM("short");
  EXPECT_EQ(volume(bgm("short")), 1);
}

TEST_F(Sounds, EnvelopeIsSilentWhereItHasNoLevel) {
  // 750 ms long, so playback reaches one step more than the envelope has.
  sm.addSE("buzz", "SE_FAILURE_BUBU", 0, 1, 1);
  sm.insertVolSE("buzz", 200, 1);
  // A point beyond the end is moved back to the last step. The level then falls from 1 to 0.5 over
  // five steps of 100 ms, which gives 0.8 two steps after the first point.
  sm.insertVolSE("buzz", 99999, 0.5);
  sm.playSE("buzz");
  EXPECT_EQ(volume(se("buzz")), 0);
  host.advance(350);
  EXPECT_NEAR(volume(se("buzz")), 0.8, 1e-9);
  host.advance(395);
  EXPECT_EQ(volume(se("buzz")), 0);

  sm.clearSE("buzz");
  sm.playSE("buzz");
  host.advance(350);
  EXPECT_EQ(volume(se("buzz")), 0);
  sm.endVolSE("buzz", 1);
  host.advance(100);
  EXPECT_NEAR(volume(se("buzz")), 0.6, 1e-9);
}

TEST_F(Sounds, RefusedStartLeavesNothingPlayingAndIsTriedAgain) {
  sm.playFadeBGM("long", 1000);
  leave();
  auto taken = takeAllChannels();
  comeBack();
  host.stepFrames(5);
  EXPECT_FALSE(bgm().isPlay());

  sm.playBGM("short");
  EXPECT_FALSE(bgm("short").isPlay());
  taken.clear();
  // The refused start did not make "short" current; otherwise this request would be taken as a
  // repeat and do nothing.
  sm.playBGM("short");
  EXPECT_TRUE(bgm("short").isPlay());
}

TEST_F(Sounds, MissingFileIsReportedAndSilent) {
  sm.addSE("lost", "SE_LOST", 0, 1, 1);
  std::string log;
  // The capture begins after the registration, so the expected line comes from trying to play.
  const rt::ConsoleCapture console([&](std::string_view line) { log += line; });
  sm.playSE("lost");
  EXPECT_FALSE(se("lost").isPlay());
  EXPECT_EQ(log, "[MySound] <ERROR> the library has no sound SE_LOST");
}

}  // namespace

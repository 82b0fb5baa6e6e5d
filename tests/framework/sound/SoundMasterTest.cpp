/*
 * Checks the sound setup of the launched game: the title music, its behaviour when the window
 * loses focus, and the saved sound switch. The fixture reaches the manager through main, so the
 * sounds are those the game itself registered.
 */
#include "framework/sound/SoundMaster.h"

#include "framework/sound/MySoundManager.h"
#include "framework/sound/SoundDG.h"
#include "runtime/system/Runtime.h"
#include "save/BaseSharedObject.h"
#include "support/GameTest.h"

namespace {

class SoundMasterTest : public GameTest {
 protected:
  SoundMaster& master() { return *main().soundMaster; }
  const MySound& music() { return *master().sm->findBGM("BGM_MAIN"); }
  const MySound& effect(std::string_view name) { return *master().sm->findSE(name); }
};

TEST_F(SoundMasterTest, TitleMusicLoopsAndFollowsTheWindowsFocus) {
  launch();
  ASSERT_TRUE(music().isPlay());
  const double left = music().soundChannel()->position();

  rt::Runtime::current().setActive(false);
  master().playSE("SE_BUTTON");
  EXPECT_FALSE(music().isPlay() || effect("SE_BUTTON").isPlay());
  host().advance(5000);
  rt::Runtime::current().setActive(true);

  // Advancing by one full length brings looping music back to the same position. The result
  // differs from the old position if the 5000 ms without focus were counted.
  host().advance(rt::Sound("BGM_MAIN").length());
  ASSERT_TRUE(music().isPlay());
  EXPECT_NEAR(music().soundChannel()->position(), left, 2);
  EXPECT_EQ(music().soundChannel()->volume(), 1.5);
}

TEST_F(SoundMasterTest, BouncesSoundTogetherAndSoundNgSwitchesEverythingOff) {
  launch();
  SoundDG::playSE("SE_HIT_1");
  SoundDG::playSE("SE_HIT_2");
  ASSERT_TRUE(effect("SE_HIT_1").isPlay() && effect("SE_HIT_2").isPlay());

  for (const int soundNg : {1, 0}) {
    main().so->data.set("soundNg", soundNg);
    // The saved value has no effect on its own; muteSet() reads it and adjusts sounds that are
    // already playing.
    master().muteSet();
    EXPECT_EQ(music().soundChannel()->volume(), soundNg ? 0 : 1.5);
    EXPECT_EQ(effect("SE_HIT_1").soundChannel()->volume(), soundNg ? 0 : 1);
  }
}

}  // namespace

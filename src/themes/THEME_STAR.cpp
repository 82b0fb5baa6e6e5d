/*
 * Plays a ten-step night scene in which each step brings one clip of `arrivals` into the sky.
 * resetPicture() sets up the opening picture, playStep() animates a step and waits for it, and
 * finishStep() handles the same clips without waiting. The boy's pose changes at steps 1 and 10,
 * so a change to either step has to be made in both methods.
 */
#include "app/Main.h"
#include "themes/THEME_BASE.h"

// A boy and a lost planet under an empty sky, which fills light by light.
class THEME_STAR final : public THEME_BASE {
 public:
  THEME_STAR() : THEME_BASE("SE_THEME_STAR") {
    rewind({boyKaoageMC});
    retire(arrivals);
    retire({meteorAnimMC, boyOinoriMC});
  }

 private:
  static constexpr int LAST_STAR_STEP = 4;
  static constexpr int STAR_DUST_STEP = 5;

  void playStep(int step) override {
    // Steps count from 1: step 10 takes index 9, the last one, and a step 0 would index outside
    // the list.
    rt::MovieClip& arrival = arrivals[step - 1];
    run({arrival});
    // The small lights get a second more in which to be noticed.
    waitFor({arrival}, step > 1 && step <= STAR_DUST_STEP ? main->fps : 0);
    if (step == 1) changePose(boyNormalMC, boyKaoageMC);
    if (step == 10) {
      run({meteorAnimMC});
      waitFor({meteorAnimMC}, main->fps);
      changePose(boyKaoageMC, boyOinoriMC);
    }
  }

  void finishStep(int step) override {
    rt::MovieClip& arrival = arrivals[step - 1];
    finish({arrival});
    // Steps 1 to 4 run their clip again after finish(); from step 5 on it is left as finish()
    // leaves it.
    if (step <= LAST_STAR_STEP) run({arrival});
    if (step == 1) {
      boyNormalMC.hide();
      finish({boyKaoageMC});
    }
    if (step == 10) {
      run({meteorAnimMC});
      boyKaoageMC.hide();
      finish({boyOinoriMC});
    }
  }

  void resetPicture() override {
    showClips({boyNormalMC, wakuseiMC});
    hideClips(arrivals);
    hideClips({meteorAnimMC, boyOinoriMC});
  }

  void changePose(rt::MovieClip& from, rt::MovieClip& to) {
    // The old pose goes first, so that the two figures of the boy are not shown together.
    from.hide();
    playFrom(ANIM_START, {to});
    waitFor({to});
  }

  rt::MovieClip& wakuseiMC = child("_wakuseiMC");
  rt::MovieClip& boyNormalMC = child("_boyNormalMC");
  rt::MovieClip& boyKaoageMC = child("_boyKaoageMC");
  rt::MovieClip& boyOinoriMC = child("_boyOinoriMC");
  rt::MovieClip& meteorAnimMC = child("_meteorAnimMC");
  // What each step brings into the sky.
  const Clips arrivals = {child("_star1AnimMC"),    child("_star2AnimMC"),
                          child("_star3AnimMC"),    child("_star4AnimMC"),
                          child("_starDustAnimMC"), child("_cloudAnimMC"),
                          child("_signAnimMC"),     child("_mobileAnimMC"),
                          child("_moonAnimMC"),     child("_lastHaikeiAnimMC")};
};

const rt::ClipClass<THEME_STAR> themeClass;

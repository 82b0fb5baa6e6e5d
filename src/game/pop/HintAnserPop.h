#pragma once

#include <optional>
#include <string_view>

#include "framework/scroll/MyScroll.h"
#include "game/Pro.h"
#include "game/Tables.h"
#include "game/pop/BasePop.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"

class NoAdPop;

// Help for the box being played, on two pages. A page shows its picture once that is unlocked, and
// until then offers a video or one of the free uses for it. The answer comes only after the hint.
class HintAnserPop final : public BasePop {
 public:
  HintAnserPop();

  // Each opens the popup if it is closed, and turns to its page.
  void popHintOpen();
  void popAnserOpen();
  void play_loop() override;
  // Takes a VideoAdResult. It acts at once, even if the popup has been closed meanwhile.
  void adCallBack(std::string_view result);
  void _remove() override;

  // Raised when the player closes the popup. The game scene lowers it again.
  bool closeFlg = false;

 private:
  static constexpr int BUTTON_VIEWING = 1;
  static constexpr int BUTTON_VIEWING_FREE = 2;

  enum class Disp { DISP_HINT, DISP_ANSER };

  // The parts that the hint and the answer each have their own of.
  struct Page {
    // `name` is "Hint" or "Anser", as in the instance names and the video's analytics event.
    Page(rt::MovieClip& dialog, std::string_view name, Tables::HintStat unlocks);

    const std::string_view name;
    const Tables::HintStat unlocks;
    rt::MovieClip& logoMC;
    rt::MovieClip& mongonMC;
    rt::MovieClip& mongonFreeMC;
    rt::MovieClip& maskMC;
    rt::MovieClip& containerMC;
    rt::MovieClip& circleMC;
    rt::MovieClip& barMC;
    std::optional<MyScroll> scroll;
    rt::Ref<rt::Bitmap> bmp;
  };

  void onButton(int code) override;
  void closeProsess() override;

  Page& shownPage() { return dispMode == Disp::DISP_HINT ? hint : anser; }
  void setUp(Page& page);
  void turnTo(Disp page);
  void hideAll();
  void showOffer(Page& page);
  void showPicture(Page& page);
  void checkFreeHint();

  rt::MovieClip& adWakuMC = child("_dialogMC._adWakuMC");
  rt::MovieClip& freeWakuMC = child("_dialogMC._freeWakuMC");
  rt::MovieClip& notViewableMC = child("_dialogMC._notViewableMC");
  rt::MovieClip& freeSeeTipsMC = child("_dialogMC._freeSeeTipsMC");
  rt::MovieClip& freeHintStockNumMC = child("_dialogMC._freeHintStockNumMC");
  rt::TextField& recoveryTimeTxt = freeHintStockNumMC.child<rt::TextField>("_recoveryTimeTxt");
  rt::MovieClip& viewingBtn = child("_dialogMC._viewingBtn");
  rt::MovieClip& freeHintAnsBtn = child("_dialogMC._freeHintAnsBtn");
  rt::MovieClip& mongonNotAnserMC = child("_dialogMC._mongonNotAnserMC");
  rt::MovieClip& mongonDescriptionMC = child("_dialogMC._mongonDescriptionMC");
  Page hint{*dialogMC, "Hint", Tables::HINT_STEP_HINT_KAIHO};
  Page anser{*dialogMC, "Anser", Tables::HINT_STEP_ANSER_KAIHO};

  // The art fills the answer's holder to exactly the height of the picture window.
  const double containerBorderHeight = anser.containerMC.height();
  Disp dispMode = Disp::DISP_HINT;
  std::optional<Disp> freeRecoveryDispFlg;  // The page on which the countdown is running.
  Pro::PaidWith useFree = Pro::PaidWith::Video;
  rt::Ref<NoAdPop> noAdPop;
  rt::Lifetime videoRequests;
};

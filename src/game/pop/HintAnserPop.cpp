/*
 * Shows one of two pages and decides from the unlock level whether it holds a picture, an offer or
 * a notice. Whatever changes the page or the level goes through turnTo, which hides everything and
 * then shows what applies. Videos and free uses both end in adCallBack, which records the unlock
 * and turns to the same page again. While the free stock is empty, play_loop keeps the countdown
 * going until a use has come back.
 */
#include "game/pop/HintAnserPop.h"

#include <fmt/format.h>

#include <cctype>
#include <string>

#include "ads/AdManager.h"
#include "ads/VideoAdResult.h"
#include "app/Main.h"
#include "framework/display/BitmapDataMaster.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/display/Tutility.h"
#include "framework/input/ButtonManager.h"
#include "framework/input/MyClickManager.h"
#include "framework/sound/SoundMaster.h"
#include "game/pop/NoAdPop.h"

namespace {

// "Hint" and "Mask" give "_hintMaskMC".
std::string partName(std::string_view page, std::string_view part) {
  // The page name must not be empty, since front() needs a first character. "Anser" and "Bar" give
  // "_anserBarMC".
  const auto initial = static_cast<char>(std::tolower(page.front()));
  return fmt::format("_{}{}{}MC", initial, page.substr(1), part);
}

}  // namespace

HintAnserPop::Page::Page(rt::MovieClip& dialog, std::string_view name, Tables::HintStat unlocks)
    : name(name),
      unlocks(unlocks),
      logoMC(dialog.child(fmt::format("_logo{}MC", name))),
      mongonMC(dialog.child(fmt::format("_mongon{}MC", name))),
      mongonFreeMC(dialog.child(fmt::format("_mongonFree{}MC", name))),
      maskMC(dialog.child(partName(name, "Mask"))),
      containerMC(dialog.child(partName(name, "Container"))),
      circleMC(dialog.child(partName(name, "Circle"))),
      barMC(dialog.child(partName(name, "Bar"))) {}

HintAnserPop::HintAnserPop() {
  // Unlike other popups' plates this one takes touches, or they would reach the close area.
  Tutility::toEnabled(dialogMC->child("_sitaziMC"), true);
  for (auto* art : {&adWakuMC, &freeWakuMC, &notViewableMC, &freeSeeTipsMC, &freeHintStockNumMC,
                    &mongonNotAnserMC, &mongonDescriptionMC}) {
    Tutility::toEnabled(*art, false);
  }
  main->myClickManager->addEventListener(dialogMC->child("_closeAreaMC"),
                                         [this](const rt::PointerEvent&) { onClose(); });
  addCloseButton();
  addButton(viewingBtn, BUTTON_VIEWING);
  addButton(freeHintAnsBtn, BUTTON_VIEWING_FREE, 1);
  main->buttonManager->changeSoundEfect(freeHintAnsBtn, "");
  setUp(hint);
  setUp(anser);
  // Has to follow both setUp calls, because it stops each page's scroll and those are created
  // there.
  hideAll();
}

void HintAnserPop::setUp(Page& page) {
  for (auto* art : {&page.logoMC, &page.mongonMC, &page.mongonFreeMC}) {
    Tutility::toEnabled(*art, false);
  }
  page.containerMC.setMask(&page.maskMC);
  // containerBorderHeight was measured by its member initializer, before this takes the art out of
  // the container.
  main->mcInBmpDisposer->deleteDisplayObject(page.containerMC, false);
  page.scroll.emplace(page.containerMC);
  page.scroll->toUseDepthMeter(page.circleMC, page.barMC);
}

void HintAnserPop::popHintOpen() {
  // Does nothing if the popup is already open, so then only the page changes.
  openCommon();
  turnTo(Disp::DISP_HINT);
}

void HintAnserPop::popAnserOpen() {
  openCommon();
  turnTo(Disp::DISP_ANSER);
}

void HintAnserPop::turnTo(Disp disp) {
  hideAll();
  dispMode = disp;
  Page& page = shownPage();
  page.logoMC.show();

  const Tables::HintStat unlocked = main->pro->getHintKaihoFlg();
  // Relies on the levels ascending from locked to hint to answer. With only the hint unlocked, the
  // hint page shows its picture and the answer page its offer; with nothing unlocked, the answer
  // page shows the notice instead.
  if (unlocked >= page.unlocks) {
    showPicture(page);
  } else if (disp == Disp::DISP_ANSER && unlocked == Tables::HINT_STEP_MIKAIHO) {
    mongonNotAnserMC.show();
  } else {
    showOffer(page);
  }
}

void HintAnserPop::hideAll() {
  for (Page* page : {&hint, &anser}) {
    for (auto* part : {&page->logoMC, &page->mongonMC, &page->mongonFreeMC, &page->maskMC,
                       &page->containerMC, &page->circleMC, &page->barMC}) {
      part->hide();
    }
    page->scroll->_stop();
  }
  for (auto* part : {&adWakuMC, &freeWakuMC, &mongonDescriptionMC, &mongonNotAnserMC, &viewingBtn,
                     &freeHintAnsBtn, &freeHintStockNumMC, &notViewableMC, &freeSeeTipsMC}) {
    part->hide();
  }
  if (noAdPop) noAdPop->popClose();
}

void HintAnserPop::showOffer(Page& page) {
  for (auto* part : {&viewingBtn, &page.mongonMC, &page.mongonFreeMC, &adWakuMC, &freeWakuMC,
                     &mongonDescriptionMC}) {
    part->show();
  }
  checkFreeHint();
}

void HintAnserPop::showPicture(Page& page) {
  // Loaded when the page first shows its picture, then kept for later turns.
  if (!page.bmp) {
    const int stageNo = main->pro->getStageSelectNo();
    BitmapDataMaster& pictures = *main->bitmapDataMaster;
    page.bmp = rt::make<rt::Bitmap>(&page == &hint ? pictures.getHintBmp(stageNo)
                                                   : pictures.getAnserBmp(stageNo));
    // Centres the picture on the container's origin: a width of 600 puts its left edge at -300.
    page.bmp->setX(-page.bmp->width() / 2);
    page.containerMC.addChild(page.bmp);
    page.scroll->checkMySize();
    page.scroll->OrderDepth(1);
  }
  // In a window 500 high, a picture of 800 gets the bar and circle, and one of exactly 500 does
  // not.
  const bool scrolls = page.bmp->height() > containerBorderHeight;
  page.maskMC.show();
  page.containerMC.show();
  page.circleMC.setVisible(scrolls);
  page.barMC.setVisible(scrolls);
  page.scroll->_start();
}

// Draws the free stock. While the countdown runs this is also called on the other page, which must
// not show it.
void HintAnserPop::checkFreeHint() {
  const int stock = main->pro->getHintFreeStock();
  // There is a clip for 0 as well, so the loop includes both ends. A stock of 2 leaves only
  // "_stock2MC" visible.
  for (int count = 0; count <= Pro::FREE_HINT_MAX; ++count) {
    freeHintStockNumMC.child(fmt::format("_stock{}MC", count)).setVisible(count == stock);
  }
  const bool empty = stock == 0;
  // With no countdown running, value_or makes this true and the current page claims it. If the
  // hint page has claimed it, the answer page fails the test and draws nothing.
  if (freeRecoveryDispFlg.value_or(dispMode) == dispMode) {
    freeHintStockNumMC.show();
    notViewableMC.setVisible(empty);
    recoveryTimeTxt.setVisible(empty);
    freeSeeTipsMC.setVisible(!empty);
    freeHintAnsBtn.setVisible(!empty);
    freeRecoveryDispFlg = dispMode;
  }
  if (empty) {
    recoveryTimeTxt.setText(main->pro->checkRemainingRecoveryTime());
  } else {
    // Ends the countdown on whichever page is showing, and play_loop stops asking for the time.
    freeRecoveryDispFlg.reset();
  }
}

void HintAnserPop::play_loop() {
  if (!isOpen()) return;
  hint.scroll->play_loop();
  anser.scroll->play_loop();
  if (noAdPop) noAdPop->play_loop();
  if (freeRecoveryDispFlg) {
    // Asking for the time is what refills the stock, so it comes before the stock is drawn.
    recoveryTimeTxt.setText(main->pro->checkRemainingRecoveryTime());
    checkFreeHint();
  }
  BasePop::play_loop();
}

void HintAnserPop::onButton(int code) {
  // The base passes these presses on even during an animation, so they are dropped here.
  if (isPlaying()) return;
  if (code == BUTTON_VIEWING) {
    // Prevents a second request while one is pending. adCallBack turns the button on again
    // whatever the result.
    viewingBtn.setPointerEnabled(false);
    useFree = Pro::PaidWith::Video;
    main->adManager->playRewardedAd(
        std::string(shownPage().name),
        videoRequests.guard([this](std::string_view result) { adCallBack(result); }));
  } else {
    // Unlocks only if a use could be taken, and then follows the same path as a finished video.
    if (main->pro->useHintFree()) {
      useFree = Pro::PaidWith::FreeUse;
      adCallBack(VideoAdResult::FINISHED);
    }
    main->soundMaster->playSE("SE_BUTTON");
  }
}

void HintAnserPop::closeProsess() {
  // The scene sees this in the same frame, so the tabs are reset as the closing starts, not when
  // it ends.
  closeFlg = true;
  closeCommon();
}

void HintAnserPop::adCallBack(std::string_view result) {
  viewingBtn.setPointerEnabled(true);
  if (result == VideoAdResult::FINISHED) {
    main->pro->setHintKaihoFlg(shownPage().unlocks, useFree);
    turnTo(dispMode);
    // Otherwise play_loop would go on drawing the stock and countdown over the picture just
    // unlocked.
    freeRecoveryDispFlg.reset();
    main->adManager->resetInterAdCondition();
  } else if (result == VideoAdResult::FAILED || result == VideoAdResult::TIMEOUT) {
    if (!noAdPop) noAdPop = addChild(rt::make<NoAdPop>());
    noAdPop->popOpen();
  }
}

void HintAnserPop::_remove() {
  // A video may still be awaited. Its reward must not go to whichever box is selected by then.
  videoRequests.revoke();
  // The scrolls work on clips inside the dialog, so they are removed before the base disposes of
  // those.
  hint.scroll->_remove();
  anser.scroll->_remove();
  if (noAdPop) noAdPop->_remove();
  BasePop::_remove();
}

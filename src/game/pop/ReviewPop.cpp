/*
 * Shows one of three pages at a time, and moves between them from the answer buttons' own
 * listeners rather than through onButton. The first question leads either to the review request or
 * to the closing page, and both answers to the request lead to the closing page.
 */
#include "game/pop/ReviewPop.h"

#include <utility>

#include "app/Main.h"
#include "framework/display/Tutility.h"
#include "framework/input/ButtonManager.h"
#include "services/SysUtil.h"

ReviewPop::ReviewPop() : BasePop(OPEN_FRAME) {
  for (auto* wording : {&wording1MC, &wording2MC, &wording3MC}) {
    Tutility::toEnabled(*wording, false);
  }
  addCloseButton(dialogMC->child("_closeBtnMC"), [this](const rt::PointerEvent&) { onClose(); });

  // Shared by the two negative answers, which end alike.
  const auto decline = [this] {
    showPage(PROGRESS_CLOSE);
    SysUtil::sendEventUnique("DoNotReview");
  };
  addAnswer(boringBtnMC, decline);
  addAnswer(interestingBtnMC, [this] { showPage(PROGRESS_REVIEW); });
  addAnswer(doNotBtnMC, decline);
  addAnswer(toDoBtnMC, [this] {
    showPage(PROGRESS_CLOSE);
    SysUtil::sendEventUnique("ToReview");
    SysUtil::openReview();
  });
}

void ReviewPop::addAnswer(rt::MovieClip& button, std::function<void()> answer) {
  // The listener owns the answer, but the answers capture this, so the popup must outlive its
  // listeners.
  main->buttonManager->addEventListenerDownUp(
      button, [answer = std::move(answer)](const rt::PointerEvent&) { answer(); }, PRESS_SCALE);
}

void ReviewPop::popOpen() {
  openCommon();
  showPage(PROGRESS_REACTION);
}

// Sets each part for any page, so it does not matter which page was showing before.
void ReviewPop::showPage(Progress page) {
  for (auto* part : {&wording1MC, &boringBtnMC, &interestingBtnMC}) {
    part->setVisible(page == PROGRESS_REACTION);
  }
  for (auto* part : {&wording2MC, &doNotBtnMC, &toDoBtnMC}) {
    part->setVisible(page == PROGRESS_REVIEW);
  }
  for (auto* part : {&wording3MC, closeBtn}) part->setVisible(page == PROGRESS_CLOSE);
}

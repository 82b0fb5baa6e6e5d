#pragma once

#include <functional>

#include "game/pop/BasePop.h"

// Asks once whether the game is fun and, if it is, for a store review. Answers act at once, and
// only the page that they lead to can be closed.
class ReviewPop final : public BasePop {
 public:
  ReviewPop();

  void popOpen() override;

 private:
  static constexpr int OPEN_FRAME = 23;

  enum class Progress { PROGRESS_REACTION, PROGRESS_REVIEW, PROGRESS_CLOSE };
  using enum Progress;

  void addAnswer(rt::MovieClip& button, std::function<void()> answer);
  void showPage(Progress page);

  rt::MovieClip& wording1MC = child("_dialogMC._wording1MC");
  rt::MovieClip& wording2MC = child("_dialogMC._wording2MC");
  rt::MovieClip& wording3MC = child("_dialogMC._wording3MC");
  rt::MovieClip& boringBtnMC = child("_dialogMC._boringBtnMC");
  rt::MovieClip& interestingBtnMC = child("_dialogMC._interestingBtnMC");
  rt::MovieClip& doNotBtnMC = child("_dialogMC._doNotBtnMC");
  rt::MovieClip& toDoBtnMC = child("_dialogMC._toDoBtnMC");
};

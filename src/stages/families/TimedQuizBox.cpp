/*
 * Runs a quiz against the clock as a set of states. A tap on the time slide starts a run, the
 * slide glides out, and the questions are open while it glides back. The slide is itself the
 * clock: its position gives the seconds left, and its arrival ends the run. The last right answer
 * stops it, and the box opens once the pictures have come to rest.
 */
#include "stages/families/TimedQuizBox.h"

#include <fmt/format.h>

#include <cmath>

#include "framework/display/MyMove.h"
#include "runtime/display/TextField.h"

TimedQuizBox::TimedQuizBox(Rules boxRules)
    : rules(std::move(boxRules)),
      ANS_COUNT_ARR(arts("_ansCount{}MC", rules.ANS_ARR.size())),
      RESPONSE_BUTTON_ARR(arts("_response{}BtnMC", rules.RESPONSE_BUTTON_MAX)),
      timeTxt(child<rt::TextField>("_timeTxt")),
      timeSlideFirstPosY(std::trunc(timeSlideMC.y())),
      slideDisplayHomePosY(std::trunc(slideDisplayMC.y())) {
  latchTaps(timeSlideHitAreaMC, TIME_SLIDE_TAP);
  latchPushes(numbered("_response{}BtnHitAreaMC", rules.RESPONSE_BUTTON_MAX), buttonUpFlg);
}

void TimedQuizBox::play_loop() {
  // All three latches are emptied in every step, so a touch that the current state ignores cannot
  // act in a later one.
  const int pressed = take(buttonDownFlg);
  const int released = take(buttonUpFlg);
  const bool slideTapped = take(buttonFlg) == TIME_SLIDE_TAP;

  switch (statusFlg) {
    case STATUS_TAIKI:
      if (slideTapped) startRun();
      break;
    case STATUS_QUESTION_DELAY:
      stepMovers();
      if (!anyMoving()) beginQuestions();
      BOX_BASE::play_loop();
      return;
    case STATUS_QUESTION:
      stepMovers();
      if (!timeSlideMove.isMoving()) {
        timeUp();
      } else {
        showSecondsLeft(secondsLeft());
      }
      break;
    case STATUS_CLEAR:
      stepClear();
      // A button still held at the last right answer comes up again here.
      buttonUpProcess(released);
      return;
  }
  // If time ran out in this very step, the state has already changed and the press is no longer
  // judged.
  buttonDownProcess(pressed);
  buttonUpProcess(released);
  BOX_BASE::play_loop();
}

void TimedQuizBox::startRun() {
  // The reset shows the hit area and enables input, so it must come before both are switched off
  // below.
  boxResetProcess();
  timeSlideHitAreaMC.hide();
  timeSlideMove.moveSet(timeSlideMC, timeSlideMC.x(), timeSlideFirstPosY + rules.TIME_SLIDE_LENGTH,
                        GLIDE);
  setInputEnabled(false);
  changeSceneMode(STATUS_QUESTION_DELAY);
  playSE("SE_SROT");
}

void TimedQuizBox::beginQuestions() {
  setInputEnabled(true);
  changeSceneMode(STATUS_QUESTION);
  timeSlideMove.moveSetGradually(timeSlideMC, timeSlideMC.x(), timeSlideFirstPosY, timeLimitMax);
  nowQuestion = 1;
  showQuestion(nowQuestion);
}

void TimedQuizBox::showQuestion(int question) {
  // Without a start picture, question 1 gives 0 and is already in view, and question 2 moves the
  // display by one length. With one, question 1 moves it already.
  const int picture = rules.startPicture ? question : question - 1;
  if (picture == 0) return;
  slidePanelMove.moveSet(slideDisplayMC, slideDisplayMC.x(),
                         slideDisplayHomePosY - picture * rules.SLIDE_DISPLAY_LENGTH, GLIDE);
}

int TimedQuizBox::secondsLeft() const {
  const double left = (timeSlideMC.y() - timeSlideFirstPosY) / rules.TIME_SLIDE_LENGTH;
  // With a limit of 60 seconds, a quarter of the way left gives 15. The small subtraction keeps a
  // rounding error just above 15 from showing 16.
  return static_cast<int>(std::ceil(left * TIME_LIMIT_SECONDS - 1e-6));
}

void TimedQuizBox::showSecondsLeft(int seconds) { timeTxt.setText(fmt::format("{}秒", seconds)); }

void TimedQuizBox::restClock() {
  showSecondsLeft(TIME_LIMIT_SECONDS);
  timeUpMC.hide();
}

void TimedQuizBox::timeUp() {
  showSecondsLeft(0);
  timeUpMC.show();
  playSE("SE_FAILURE");
  timeSlideHitAreaMC.show();
  changeSceneMode(STATUS_TAIKI);
}

void TimedQuizBox::buttonDownProcess(int button) {
  if (button == 0) return;
  RESPONSE_BUTTON_ARR[button].hide();
  if (statusFlg != STATUS_QUESTION) {
    playSE("SE_SWITCH_DOWN");
    return;
  }
  // A press while the pictures glide is not judged, so it cannot answer a question that is still
  // sliding in.
  if (slidePanelMove.isMoving()) return;
  if (button == rules.ANS_ARR[nowQuestion]) {
    rightAnswer();
  } else {
    playSE("SE_FAILURE_BUBU");
  }
}

void TimedQuizBox::buttonUpProcess(int button) {
  if (button == 0) return;
  RESPONSE_BUTTON_ARR[button].show();
  playSE("SE_SWITCH_UP");
}

void TimedQuizBox::rightAnswer() {
  playSE("SE_LIGHT_UP");
  ANS_COUNT_ARR[nowQuestion].show();
  showQuestion(++nowQuestion);
  // With 5 answers, the fifth right one makes this 6, and the display is already gliding past the
  // last question.
  if (rules.ANS_ARR.has(nowQuestion)) return;
  timeSlideMove._remove();  // The clock stops where it is.
  setInputEnabled(false);
  changeSceneMode(STATUS_CLEAR);
}

void TimedQuizBox::stepClear() {
  stepMovers();
  if (slidePanelMove.isMoving()) return;
  // This is reached in every step after the glide, so the flag keeps the sound and `solved` from
  // repeating.
  if (!openStartFlg) {
    playSE("SE_ANSER_REINFORC");
    solved();
  }
  BOX_BASE::play_loop();
}

void TimedQuizBox::boxResetProcess() {
  BOX_BASE::boxResetProcess();
  hideAll(ANS_COUNT_ARR);
  showAll(RESPONSE_BUTTON_ARR);
  // Stopped before the clips are put back, or a running glide could carry them off again.
  stopMovers();
  timeSlideMC.setY(timeSlideFirstPosY);
  slideDisplayMC.setY(slideDisplayHomePosY);
  timeSlideHitAreaMC.show();
  restClock();
  setInputEnabled(true);
}

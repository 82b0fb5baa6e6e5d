#pragma once

#include "stages/BOX_BASE.h"

namespace rt {
class TextField;
}

// Questions on a sliding strip, to be answered with buttons within ten seconds. A tap on the time
// slide drops it, and the run lasts while it climbs back. A wrong answer costs only time. The
// clock's label counts the seconds of a run down, and a sign says when they are up.
class TimedQuizBox : public BOX_BASE {
 public:
  void play_loop() override;

 protected:
  struct Rules {
    int RESPONSE_BUTTON_MAX;
    double TIME_SLIDE_LENGTH;
    double SLIDE_DISPLAY_LENGTH;  // From one picture of the strip to the next.
    bool startPicture = true;     // Without one, the strip rests on the first question.
    Numbered<int> ANS_ARR;        // The right button for each question.
  };

  // Everything glides with this factor.
  static constexpr double GLIDE = 0.5;

  explicit TimedQuizBox(Rules boxRules);

  // Also starts every run. It stops a member's movers too, which are stepped with the family's.
  void boxResetProcess() override;
  // Brings a question into view, or the end picture for the number after the last.
  virtual void showQuestion(int question);
  // The label shows the whole time again, and the sign is put away.
  void restClock();

  const Rules rules;
  const Clips ANS_COUNT_ARR;
  rt::MovieClip& timeSlideMC = art("_timeSlideMC");
  rt::MovieClip& slideDisplayMC = art("_slideDisplayMC");

 private:
  static constexpr int STATUS_QUESTION_DELAY = 100;
  static constexpr int STATUS_QUESTION = 101;
  static constexpr int STATUS_CLEAR = 102;
  static constexpr int TIME_SLIDE_TAP = 1;

  void startRun();
  void beginQuestions();
  int secondsLeft() const;
  void showSecondsLeft(int seconds);
  void timeUp();
  void buttonDownProcess(int button);
  void buttonUpProcess(int button);
  void rightAnswer();
  void stepClear();

  const Clips RESPONSE_BUTTON_ARR;
  rt::MovieClip& timeSlideHitAreaMC = child("_timeSlideHitAreaMC");
  rt::TextField& timeTxt;
  rt::MovieClip& timeUpMC = art("_timeUpMC");
  MyMove& timeSlideMove = makeMover();
  MyMove& slidePanelMove = makeMover();
  const double timeSlideFirstPosY;
  const double slideDisplayHomePosY;
  static constexpr int TIME_LIMIT_SECONDS = 10;
  const int timeLimitMax = steps(TIME_LIMIT_SECONDS);

  int nowQuestion = 0;
};

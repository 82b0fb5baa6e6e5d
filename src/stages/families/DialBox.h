#pragma once

#include "stages/BOX_BASE.h"

// Dials that each turn one position clockwise for a press. They turn independently, and the box
// opens when the last of them comes to rest on the answer.
class DialBox : public BOX_BASE {
 public:
  void play_loop() override;

 protected:
  struct Rules {
    std::string_view dial;
    std::string_view hitArea;
    int positions;  // In a whole turn. Position 0 is upright.
    double turnSeconds;
    Numbered<int> start;
    Numbered<int> answer;
  };

  explicit DialBox(Rules boxRules);

  void boxResetProcess() override;
  // A dial is out of play from its press until it rests, at the end of the turn or by a reset.
  virtual void dialStarted(int no) { HIT_AREA_ARR[no].hide(); }
  virtual void dialRested(int no) { HIT_AREA_ARR[no].show(); }

  const Rules rules;
  const Clips DIAL_ARR;

 private:
  double rotationAngle() const { return 360.0 / rules.positions; }
  void placeDials();
  void turn(int no);
  void turntableAnsCheck();

  const Clips HIT_AREA_ARR;
  const Movers MOVE_ARR;
  Numbered<int> PUSH_NUM_ARR;
};

#pragma once

#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"

// A row of panels, each of which steps to its next picture when it is touched. The box opens when
// they show the answer.
//
// A member's constructor says how touches arrive: `latchTaps` or `latchPresses` on its hit areas,
// or `latchBoxTaps`.
class TapCycleBox : public BOX_BASE {
 public:
  void play_loop() override;

 protected:
  struct Rules {
    std::string_view panel = "_panel{}MC";
    Numbered<int> names{};  // The numbers in the panels' names, if they do not count up.
    std::string_view sound;
    Numbered<int> start{};  // Without it, a reset calls each panel's `resetPanel`.
    Numbered<int> answer;   // There is a panel for each of its numbers.
  };

  explicit TapCycleBox(Rules boxRules);

  void boxResetProcess() override;
  // Steps the first panel under a stage point.
  virtual void touchCheck(rt::Point onStage);
  virtual bool isSolved() const;
  void stepPanel(int no);

  const Rules rules;
  const Panels PANEL_ARR;
};

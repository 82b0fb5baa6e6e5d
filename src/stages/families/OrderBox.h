#pragma once

#include "stages/BOX_BASE.h"

// Buttons that stay down once pressed. The order is judged only when all are down, and a wrong one
// springs back a second later.
class OrderBox : public BOX_BASE {
 public:
  void play_loop() override;

 protected:
  struct Rules {
    std::string_view button;  // The raised art, which a press hides.
    std::string_view hitArea;
    Numbered<int> answer;
  };

  explicit OrderBox(const Rules& rules);

  void boxResetProcess() override;

  const Clips BUTTON_ARR;
  const Clips HIT_AREA_ARR;

 private:
  bool allPressed() const { return PUSH_ORDER_NO_ARR.size() == ORDER_ANSER_NO_ARR.size(); }

  const Numbered<int> ORDER_ANSER_NO_ARR;
  Numbered<int> PUSH_ORDER_NO_ARR;
};

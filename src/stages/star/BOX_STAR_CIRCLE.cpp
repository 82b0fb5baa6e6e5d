/*
 * Sets up a dial box with three rings of five positions, solved when all stand at 0. The overrides
 * add to the base's handling: a ring's button is hidden from the start of its turn until it rests,
 * and opening the box hides the rings.
 */
#include "stages/families/DialBox.h"

namespace {

// Three rings, each turned by its own button until the rabbit's ladder reaches the moon.
class BOX_STAR_CIRCLE final : public DialBox {
 public:
  BOX_STAR_CIRCLE()
      : DialBox({.dial = "_turntable{}MC",
                 .hitArea = "_pushButton{}HitAreaMC",
                 .positions = 5,
                 .turnSeconds = 0.5,
                 .start = {3, 2, 4},
                 .answer = {0, 0, 0}}) {}

 private:
  void dialStarted(int no) override {
    DialBox::dialStarted(no);
    BUTTON_ARR[no].hide();
    playSE("SE_LIGHT_UP");
  }

  void dialRested(int no) override {
    DialBox::dialRested(no);
    BUTTON_ARR[no].show();
  }

  void hakoOpen() override {
    DialBox::hakoOpen();
    hideAll(DIAL_ARR);
  }

  const Clips BUTTON_ARR = arts("_push{}BtnMC", DIAL_ARR.size());
};

const rt::ClipClass<BOX_STAR_CIRCLE> boxClass;

}  // namespace

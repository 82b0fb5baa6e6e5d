#include "framework/display/MyMove.h"
#include "stages/life/ButtonPadBox.h"

namespace {

// A steering wheel as a combination lock. At each corner on the way home it is turned the way that
// the car turns, as far as the corner's number, and the horn enters that.
class BOX_LIFE_DIALMAZE final : public ButtonPadBox {
 public:
  BOX_LIFE_DIALMAZE() : ButtonPadBox(BUTTON_MAX) {}

  void play_loop() override {
    const int touch = take(touchFlg);
    stepMovers();
    if (touch == GAMEN_DOWN && !dialMover.isMoving()) touchDownCheck();
    if (touch == GAMEN_UP && releaseButtons()) playSE("SE_SWITCH_UP");
    BOX_BASE::play_loop();
  }

 private:
  enum class Turn { Left = -1, None = 0, Right = 1 };

  struct Entry {
    int number;
    Turn lastTurn;

    bool operator==(const Entry&) const = default;
  };

  static constexpr int BUTTON_LIGHT = 1;
  static constexpr int BUTTON_RIGHT = 2;
  static constexpr int BUTTON_DECISION = 3;
  static constexpr int BUTTON_MAX = 3;
  static constexpr int DIAL_MAX = 10;
  static constexpr double moveRotation = 360.0 / DIAL_MAX;

  void touchDownCheck() {
    switch (pressButton().value_or(0)) {
      case BUTTON_LIGHT: turn(Turn::Left); break;
      case BUTTON_RIGHT: turn(Turn::Right); break;
      case BUTTON_DECISION: enter(); break;
    }
  }

  // The numbers run clockwise, so a turn to the right brings a lower one to the top.
  void turn(Turn direction) {
    const int notches = static_cast<int>(direction);
    moveDirection = direction;
    dialTopNo = (dialTopNo - notches + DIAL_MAX) % DIAL_MAX;
    dialMover.moveRotationSet(dialMC, notches * moveRotation, 0.25);
    playSE("SE_SWITCH_DOWN");
  }

  void enter() {
    if (dialInputNum == ANS_DIAL_ARR.size()) return;
    if (ANS_DIAL_ARR[dialInputNum + 1] == Entry{dialTopNo, moveDirection}) {
      playSE("SE_SMALL_ANS");
      if (++dialInputNum == ANS_DIAL_ARR.size()) solved();
      driveOn();
    } else {
      dialInputNum = 0;
      playSE("SE_FAILURE_BUBU");
      parkCar();
    }
  }

  // The car shows the right entries so far: it stands at that corner of the way home. From the
  // last corner it drives on to the house.
  void driveOn() {
    const rt::MovieClip& stop = STOP_ARR[dialInputNum];
    carMC.setRotation(stop.rotation());
    carMover.moveSetGradually(carMC, stop.x(), stop.y(), steps(0.25), [this] {
      if (dialInputNum == ANS_DIAL_ARR.size()) driveHome();
    });
  }

  void driveHome() {
    carMC.setRotation(homeMC.rotation());
    carMover.moveSetGradually(carMC, homeMC.x(), homeMC.y(), steps(0.6));
  }

  void parkCar() {
    carMover.moveAllStop();
    carMC.setPosition(STOP_ARR[0].position());
    carMC.setRotation(STOP_ARR[0].rotation());
  }

  void boxResetProcess() override {
    ButtonPadBox::boxResetProcess();
    stopMovers();
    dialTopNo = dialInputNum = 0;
    dialMC.setRotation(0);
    parkCar();
  }

  const Numbered<Entry> ANS_DIAL_ARR{{8, Turn::Right}, {0, Turn::Left}, {3, Turn::Left},
                                     {1, Turn::Right}, {5, Turn::Left}, {7, Turn::Left}};
  rt::MovieClip& dialMC = art("_dialMC");
  MyMove& dialMover = makeMover();
  rt::MovieClip& carMC = art("_carMC");
  const Clips STOP_ARR = arts("_stop{}MC", ANS_DIAL_ARR.size() + 1, 0);
  const rt::MovieClip& homeMC = art("_homeMC");
  MyMove& carMover = makeMover();

  int dialTopNo = 0;
  Turn moveDirection = Turn::None;
  int dialInputNum = 0;  // Right entries in a row.
};

const rt::ClipClass<BOX_LIFE_DIALMAZE> boxClass;

}  // namespace

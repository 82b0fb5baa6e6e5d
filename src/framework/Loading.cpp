/*
 * Attaches the frame scripts that park the curtain off stage, centre it for closing and remove it
 * once open.
 */
#include "framework/Loading.h"

#include "app/Main.h"

Loading::Loading() {
  setup(_in);
  addFrameScript(PARKED_FRAME, [this] {
    stop();
    hide();
    setX(-3000);
  });
  addFrameScript(CLOSING_FRAME, [this] {
    show();
    setPosition({Main::stageWidth / 2.0, Main::stageHeight / 2.0});
  });
  addFrameScript(OPEN_FRAME, [this] {
    stop();
    removeFromParent();
  });
}

/*
 * Holds one bitmap for its whole life and only swaps the image inside it.
 */
#include "game/select/BoxMC.h"

#include "app/Main.h"
#include "framework/display/BitmapDataMaster.h"
#include "framework/display/McInBmpDisposer.h"

namespace {
const rt::ClipClass<BoxMC> boxClass;
}

BoxMC::BoxMC() {
  // Clears out what the art put in the clip, but keeps the clip where it was placed.
  Main::getInstance()->mcInBmpDisposer->deleteDisplayObject(*this, /*removeFromParent=*/false);
  addChild(boxBmp);
}

void BoxMC::changeBoxBmp(int newStageNo) {
  stageNo = newStageNo;
  boxBmp->setBitmapData(Main::getInstance()->bitmapDataMaster->getBoxBmp(stageNo));
  // Centred again for each picture, since their sizes may differ.
  boxBmp->centre();
}

void BoxMC::_remove() {
  boxBmp->setBitmapData(nullptr);
  removeAllChildren();
}

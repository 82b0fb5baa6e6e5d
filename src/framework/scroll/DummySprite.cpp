#include "framework/scroll/DummySprite.h"

#include "runtime/display/Graphics.h"
#include "util/Color.h"

void DummySprite::_start(rt::Sprite& user, double positionX, double positionY, double _width,
                         double _height, int layerIndex) {
  user.addChildAt(*this, layerIndex);
  graphics().beginFill(Color::WHITE);
  graphics().drawRect({positionX, positionY, _width, _height});
  graphics().endFill();
  // A hidden object would take nothing. A clear, deaf one hands its hits to the container.
  setAlpha(0);
  setPointerEnabled(false);
}

void DummySprite::_remove() {
  graphics().clear();
  removeFromParent();
}

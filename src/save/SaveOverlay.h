#pragma once

#include <functional>
#include <string_view>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/system/FrameListener.h"

// The sheet that covers the game when the store cannot work. It is drawn in code, so that it shows
// even when the installation is too damaged to supply art.
class SaveOverlay : public rt::Sprite {
 public:
  SaveOverlay();

  // Covers the game for the rest of the run. A further message replaces this one and its button.
  void disp_err_pop(std::string_view errMSG, std::string_view btnMsg = {},
                    std::function<void()> action = nullptr);

 private:
  void showButton(std::string_view label);
  void keepOnTop();

  rt::Bitmap& background;
  rt::TextField& textF;
  rt::Sprite& errBtn;
  rt::Bitmap& errBtnBitMap;
  rt::TextField& errBtnText;
  rt::Connection errLastFunc;
  rt::FrameListener loop{[this] { keepOnTop(); }};
};

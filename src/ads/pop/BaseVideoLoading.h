#pragma once

#include <string>
#include <string_view>

#include "util/BaseClipClass.h"
#include "util/IFDisposable.h"

// A popup that covers the game while a rewarded video is awaited. Its cancel button only raises a
// flag, which the facade reads in every frame.
class BaseVideoLoading : public BaseClipClass, public IFDisposable {
 public:
  static constexpr std::string_view VERSION = "1.1.0";

  explicit BaseVideoLoading(double x = 320, double y = 560, std::string_view lang = "ja");

  void show();
  void close();
  bool isCancel() const { return _isCancel; }
  const std::string& lang() const { return _lang; }
  void setBgColor(rt::Rgb color, double alpha = 0.3);
  void dispose() override;

 protected:
  void setBackground(rt::DisplayObject& background) { _bg = &background; }
  void setCancelButton(rt::DisplayObject& button);

 private:
  bool _isCancel = false;
  rt::Connection _cancelListener;
  rt::DisplayObject* _bg = nullptr;
  std::string _lang;
};

#pragma once

#include <string_view>

#include "runtime/display/Color.h"
#include "runtime/display/Sprite.h"

// A dummy advertisement: a dark rectangle that says what it stands for.
class MaxStubAdView : public rt::Sprite {
 public:
  MaxStubAdView(std::string_view title, std::string_view adUnitId, int width, int height,
                double scale);

  double adScale() const { return _adScale; }
  int adWidth() const { return _adWidth; }
  int adHeight() const { return _adHeight; }
  virtual void dispose();

 protected:
  // The bare rectangle.
  MaxStubAdView(int width, int height, double scale);
  // Writes the title and the unit across the middle of something as large as this view.
  void label(rt::Sprite& ground, std::string_view title, std::string_view adUnitId, double size,
             rt::Rgb color) const;

 private:
  double _adScale;
  int _adWidth;
  int _adHeight;
};

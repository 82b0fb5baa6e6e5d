#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {

// A picture of a declared size. It never changes, so any number of bitmaps can share one. Library
// pictures are vector art and stay sharp at every scale.
class BitmapData {
 public:
  using Ptr = std::shared_ptr<const BitmapData>;

  // The library's `<symbol>` of that id. Throws UnknownAsset.
  static Ptr fromLibrary(std::string_view name);
  static Ptr filled(int width, int height, Argb color);
  // Rows of premultiplied pixels, top first.
  static Ptr fromPixels(int width, int height, std::vector<Argb> pixels);
  // What `source` looks like in its own coordinates, mapped by `matrix`, on a clear ground.
  static Ptr drawn(const DisplayObject& source, int width, int height, const Matrix& matrix = {});

  explicit BitmapData(std::shared_ptr<const Picture> picture) : picture_(std::move(picture)) {}

  int width() const;
  int height() const;
  // Drawn at the declared size, premultiplied.
  std::vector<Argb> pixels() const;
  std::vector<std::uint8_t> encodePng() const;
  const std::shared_ptr<const Picture>& picture() const { return picture_; }

 private:
  std::shared_ptr<const Picture> picture_;
};

// Shows bitmap data with its top left corner at the origin, always smoothed, and on whole pixels
// when still. It is hit on its whole rectangle, and its container is the target.
class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(BitmapData::Ptr data = nullptr) : data_(std::move(data)) {}

  const BitmapData::Ptr& bitmapData() const { return data_; }
  void setBitmapData(BitmapData::Ptr data) { Changes::set(data_, std::move(data)); }
  // Puts the middle of the present picture on the parent's origin.
  void centre() { setPosition({-width() / 2, -height() / 2}); }

  std::shared_ptr<const Picture> picture() const override {
    return data_ ? data_->picture() : nullptr;
  }

 private:
  BitmapData::Ptr data_;
};

}  // namespace rt

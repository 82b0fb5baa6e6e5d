#pragma once

#include <memory>

#include "runtime/display/DisplayObject.h"

namespace rt {

// A run of still art. It is hit where it is painted, and its container is the target.
class Shape : public DisplayObject {
 public:
  explicit Shape(std::shared_ptr<const Picture> picture) : picture_(std::move(picture)) {}

  std::shared_ptr<const Picture> picture() const override { return picture_; }

 private:
  std::shared_ptr<const Picture> picture_;
};

}  // namespace rt

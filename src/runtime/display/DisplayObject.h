#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Geometry.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Signal.h"
#include "runtime/display/Changes.h"
#include "runtime/display/Color.h"
#include "runtime/display/PointerEvent.h"

namespace rt {

class Picture;
class Sprite;
class Stage;

// Anything that can stand in the display tree. Made with rt::make (MovieClip.h), owned through Ref.
class DisplayObject : public RefCounted {
 public:
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  Sprite* parent() const { return parent_; }
  // Null while the object is outside the stage's tree.
  Stage* stage() const;
  // Does nothing without a parent.
  void removeFromParent();
  // Puts the object above its siblings. Does nothing without a parent.
  void raiseToTop();

  double x() const { return pose_.x; }
  double y() const { return pose_.y; }
  Point position() const { return {pose_.x, pose_.y}; }
  void setX(double x) { Changes::set(pose_.x, x); }
  void setY(double y) { Changes::set(pose_.y, y); }
  void setPosition(Point position) { setX(position.x), setY(position.y); }

  double scaleX() const { return pose_.scaleX; }
  double scaleY() const { return pose_.scaleY; }
  void setScaleX(double scale) { Changes::set(pose_.scaleX, scale); }
  void setScaleY(double scale) { Changes::set(pose_.scaleY, scale); }
  void setScale(double scale) { setScaleX(scale), setScaleY(scale); }

  // Degrees, clockwise, read back within -180..180.
  double rotation() const { return pose_.rotation; }
  void setRotation(double degrees) { Changes::set(pose_.rotation, normalisedDegrees(degrees)); }

  Matrix matrix() const { return pose_.matrix(); }
  void setPose(const Pose& pose) { Changes::set(pose_, pose); }

  double alpha() const { return alpha_; }
  void setAlpha(double alpha) { Changes::set(alpha_, alpha); }

  bool visible() const { return visible_; }
  void setVisible(bool visible);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  // False on the frames that the art's `data-show` leaves the object out of. An absent object is
  // not drawn, hit or measured, whatever `visible` says.
  bool present() const { return present_; }
  // Whether the object and all its ancestors are visible and present, and on the stage.
  bool shown() const;
  // Whether a change to the object could change what a stage shows: it is shown, or it is a mask,
  // within one or holds one, on a stage. Masks clip even while hidden.
  bool mayShow() const;

  const ColorTransform& colorTransform() const { return colorTransform_; }
  void setColorTransform(const ColorTransform& transform) {
    Changes::set(colorTransform_, transform);
  }

  // A mask is never drawn, clips even while hidden, and clips hits too. Several objects may share
  // one. Null takes it off.
  DisplayObject* mask() const { return mask_.get(); }
  void setMask(DisplayObject* mask);
  bool isMask() const { return maskedObjects_ > 0; }

  // Bounds are exact, include children, and count hidden and transparent objects.
  Rect localBounds() const { return boundsUnder(Matrix{}); }
  Rect boundsIn(const DisplayObject& space) const;
  Rect stageBounds() const { return boundsUnder(stageMatrix()); }
  // Measured in the parent's coordinates. Setting either sets the scale.
  double width() const { return boundsUnder(matrix()).width; }
  double height() const { return boundsUnder(matrix()).height; }
  void setWidth(double width);
  void setHeight(double height);

  Matrix stageMatrix() const;
  Point localToStage(Point local) const { return stageMatrix().map(local); }
  Point stageToLocal(Point onStage) const;
  // Where the pointer is now, in this object's coordinates.
  Point pointerPosition() const;

  // Tests against the bounding box and against the drawn shape. All three count hidden objects.
  bool hitTestBounds(Point onStage) const { return stageBounds().contains(onStage); }
  bool hitTestObject(const DisplayObject& other) const;
  bool hitTestShape(Point onStage) const;

  // Whether the object can be the target of pointer events. Setting it never touches children.
  bool pointerEnabled() const { return pointerEnabled_; }
  void setPointerEnabled(bool enabled) { pointerEnabled_ = enabled; }
  Connection onPointer(PointerEvent::Type type, PointerListener listener);

  // What the object itself draws, beneath any children.
  virtual std::shared_ptr<const Picture> picture() const { return nullptr; }
  // Containers answer with themselves; the tree's walkers use this in place of a dynamic_cast.
  virtual const Sprite* asSprite() const { return nullptr; }

 protected:
  DisplayObject();
  ~DisplayObject() override;

  // How a point relates to an object. `Art` is a hit that the container claims as its own; `Deaf`
  // is one that the container claims only if nothing beneath takes it.
  struct Hit {
    enum class Kind { None, Deaf, Art, Target } kind = Kind::None;
    DisplayObject* target = nullptr;
  };
  enum class Counting { Hidden, OnlyVisible };

  virtual Rect boundsUnder(const Matrix& matrix) const;
  virtual bool covers(Point local, Point onStage, Counting counting) const;
  virtual Hit pick(Point local, Point onStage);

 private:
  friend class ClipBuilder;
  friend class MovieClip;
  friend class Sprite;
  friend class Stage;

  std::string name_;
  Sprite* parent_ = nullptr;
  Pose pose_;
  double alpha_ = 1;
  ColorTransform colorTransform_;
  Ref<DisplayObject> mask_;
  int maskedObjects_ = 0;
  inline static std::vector<const DisplayObject*> masks_;  // Those that mask something.
  bool visible_ = true;
  bool present_ = true;
  bool pointerEnabled_ = true;
  Signal<const PointerEvent&> pointerEvents_;
};

}  // namespace rt

#pragma once

#include <string_view>
#include <vector>

#include "runtime/display/Sprite.h"

namespace rt {

class TextField;

enum class Key { Back, Backspace, Enter, Other };

struct KeyEvent {
  Key key = Key::Other;
  bool defaultPrevented = false;
};

// The root of the display tree, and the one entry through which input reaches it.
class Stage : public Sprite {
 public:
  Stage(int stageWidth, int stageHeight);

  // The authored size, whatever the window's.
  int stageWidth() const { return stageWidth_; }
  int stageHeight() const { return stageHeight_; }
  Rgb color() const { return color_; }
  void setColor(Rgb color) { color_ = color; }

  // The host's side. Positions are in stage coordinates.
  void pointerDown(Point position);
  void pointerMove(Point position);
  void pointerUp(Point position);
  void pointerLeave();
  // Answers whether a listener prevented the key's default action.
  bool keyDown(Key key);
  // Typed or pasted text, for the input field that has the focus.
  void textInput(std::string_view text);

  // What a press at that point would have as its target: the stage itself if nothing else.
  DisplayObject& targetAt(Point position);
  Point pointer() const { return pointer_; }
  TextField* focus() const;
  void setFocus(TextField* field);

  Signal<KeyEvent&> keyPressed;
  Signal<> pointerLeft;
  // Focus changes that something on the stage feigns. The window's own are the runtime's.
  Signal<> activated;
  Signal<> deactivated;

 private:
  using Chain = std::vector<Ref<DisplayObject>>;

  // The target at `position` and its ancestors, after the roll-outs and roll-overs of going there.
  Chain moveTo(Point position);
  void hover(const Chain& chain);
  void send(PointerEvent::Type type, const Chain& chain);

  int stageWidth_;
  int stageHeight_;
  Rgb color_ = 0x000000;
  Point pointer_;
  std::vector<WeakRef<DisplayObject>> hovered_;
  WeakRef<DisplayObject> pressed_;
  WeakRef<DisplayObject> focus_;
};

}  // namespace rt

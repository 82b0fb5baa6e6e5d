#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/DisplayObject.h"

namespace rt {

class TextPicture;

struct TextFormat {
  enum class Align { Left, Centre, Right };

  std::string font = "M PLUS 2";
  double size = 24;
  int weight = 400;
  Rgb color = 0x000000;
  Align align = Align::Left;
  double leading = 0;  // Extra space between lines.
  double letterSpacing = 0;
  double outlineWidth = 0;
  Rgb outlineColor = 0x000000;
};

// Text in a box whose top left corner is the origin. The box places, wraps and measures the text
// but does not cut it off.
class TextField : public DisplayObject {
 public:
  explicit TextField(TextFormat format = {});

  // The text without any markup.
  const std::string& text() const { return text_; }
  void setText(std::string_view text);
  // Understands <font size color>, <b>, <br> and the usual entities, and passes over other tags.
  void setHtmlText(std::string_view markup);

  const TextFormat& format() const { return format_; }
  void setFormat(TextFormat format);
  // A side of 0, as at first, fits the text. Unlike setWidth this does not scale the letters.
  void setBoxSize(double width, double height);
  void setWordWrap(bool wrap);

  double textWidth() const;
  double textHeight() const;
  int numLines() const;
  // From the top of the box to the first line's baseline.
  double baseline() const;

  // An input field takes the keyboard when pressed. 0 characters means no limit.
  bool isInput() const { return input_; }
  void setInput(bool input) { input_ = input; }
  void setMaxChars(int maxChars) { maxChars_ = maxChars; }
  // Fired when the player, rather than the code, has changed the text.
  Signal<> edited;

  std::shared_ptr<const Picture> picture() const override;

 protected:
  Hit pick(Point local, Point onStage) override;

 private:
  friend class Stage;

  void type(std::string_view text);
  void eraseLast();
  void setFocused(bool focused);
  const TextPicture& layout() const;

  TextFormat format_;
  std::string text_;
  std::string markup_;  // Empty for plain text.
  double boxWidth_ = 0;
  double boxHeight_ = 0;
  int maxChars_ = 0;
  bool wordWrap_ = false;
  bool input_ = false;
  bool focused_ = false;
  mutable std::shared_ptr<const TextPicture> layout_;
};

}  // namespace rt

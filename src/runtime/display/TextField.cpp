/*
 * Holds a text field's content and format and lays them out lazily: a setter drops the cached
 * layout and notes a change, and the next measurement, hit test or drawing builds it again. text_
 * has the plain text either way, but markup_, when not empty, is what gets laid out. Edits by the
 * player go through setText, which turns marked-up text into plain text.
 */
#include "runtime/display/TextField.h"

#include <glib.h>

#include <utility>

#include "runtime/display/Changes.h"
#include "runtime/render/TextPicture.h"

namespace rt {
namespace {

// Text can come from a server or the clipboard, and Pango takes nothing but UTF-8.
std::string validUtf8(std::string_view text) {
  // An empty view may hold a null pointer, which must not reach GLib.
  if (text.empty()) return {};
  const std::unique_ptr<gchar, decltype(&g_free)> valid(
      g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())), &g_free);
  return valid.get();
}

}  // namespace

TextField::TextField(TextFormat format) : format_(std::move(format)) {}

void TextField::setText(std::string_view text) {
  // A countdown sets its text in every frame, and should be laid out only when it changes.
  if (markup_.empty() && text == text_) return;
  text_ = validUtf8(text);
  markup_.clear();
  layout_.reset();
  Changes::note();
}

void TextField::setHtmlText(std::string_view markup) {
  markup_ = validUtf8(markup);
  text_ = parseFontMarkup(markup_).text;
  layout_.reset();
  Changes::note();
}

void TextField::setFormat(TextFormat format) {
  format_ = std::move(format);
  layout_.reset();
  Changes::note();
}

void TextField::setBoxSize(double width, double height) {
  boxWidth_ = width;
  boxHeight_ = height;
  layout_.reset();
  Changes::note();
}

void TextField::setWordWrap(bool wrap) {
  wordWrap_ = wrap;
  layout_.reset();
  Changes::note();
}

double TextField::textWidth() const { return layout().textWidth(); }

double TextField::textHeight() const { return layout().textHeight(); }

double TextField::baseline() const { return layout().baseline(); }

int TextField::numLines() const { return layout().numLines(); }

std::shared_ptr<const Picture> TextField::picture() const {
  layout();
  return layout_;
}

const TextPicture& TextField::layout() const {
  if (!layout_) {
    // A new object each time, so a picture handed out earlier stays as it was.
    layout_ = std::make_shared<TextPicture>(
        markup_.empty() ? StyledText{text_} : parseFontMarkup(markup_), format_,
        TextPicture::Box{boxWidth_, boxHeight_, wordWrap_, focused_});
  }
  return *layout_;
}

DisplayObject::Hit TextField::pick(Point local, Point) {
  if (!layout().covers(local)) return {};
  return pointerEnabled() ? Hit{Hit::Kind::Target, this} : Hit{Hit::Kind::Deaf};
}

void TextField::type(std::string_view text) {
  std::string typed = text_ + validUtf8(text);
  std::erase_if(typed, [](unsigned char c) { return c < ' '; });
  // The limit counts characters, not bytes: with a limit of 3, "añbc" is cut from five bytes to
  // the four of "añb".
  if (maxChars_ > 0 && g_utf8_strlen(typed.c_str(), -1) > maxChars_) {
    typed.resize(g_utf8_offset_to_pointer(typed.c_str(), maxChars_) - typed.c_str());
  }
  // Typing into a full field ends here, without an edited signal.
  if (typed == text_) return;
  setText(typed);
  edited.emit();
}

void TextField::eraseLast() {
  if (text_.empty()) return;
  // Steps back over a whole UTF-8 character, so a three-byte one goes in a single press.
  setText(text_.substr(0, g_utf8_prev_char(text_.c_str() + text_.size()) - text_.c_str()));
  edited.emit();
}

void TextField::setFocused(bool focused) {
  // The layout takes this flag as an input, so it has to be rebuilt.
  focused_ = focused;
  layout_.reset();
  Changes::note();
}

}  // namespace rt

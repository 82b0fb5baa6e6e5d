#pragma once

#include <litehtml/litehtml.h>

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// An integer as the HTML standard reads one, for a list's start and an item's value: blanks, a
// sign and digits, within what an int holds; nullopt for what is not one.
std::optional<int> listNumber(const char* value);

// A list item's marker as CSS's counter style of that name writes the number, with the style's
// suffix: ". " after most, "、" after the Japanese and Chinese ones. A number outside the style's
// range is written in the style that it falls back on, and a name that no style has is decimal's,
// as CSS has them. Empty for the styles that are a shape, and for none.
std::string markerText(std::string_view style, int number);

// A list item that numbers itself and its siblings among their parent's in one pass, as HTML and
// CSS number them, and whose marker it draws as browsers draw it: a picture, a shape or the
// number in the list's style.
class ListItem : public litehtml::html_tag {
 public:
  using html_tag::html_tag;

  void parse_styles(bool again) override;
  int render(int x, int y, int width, bool secondPass) override;
  void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override;

  // Where its marker's picture is drawn, for an item whose box lies at `box`, from the top of the
  // page; nullopt for a marker that is no picture, which lies within a line of the item.
  std::optional<litehtml::position> markerPicture(const litehtml::position& box);

  // The name of the counter style of an element shown as a list item, as HTML and CSS give it: of
  // its own rules, or of its list's, or else of the type attribute or the kind of the nearest
  // list. In lower case, for markerText.
  static std::string counterStyleOf(const litehtml::element& item);
  // The list style of litehtml's that is nearest to it.
  static litehtml::list_style_type listStyleOf(const litehtml::element& item);
  // Declarations as litehtml is to read them: litehtml's `list-style` keeps only the styles that it
  // knows of and takes a disc for any other, so a `list-style-type` of the name follows each
  // `list-style` that names another.
  static std::string withListStyleTypes(std::string_view declarations);

 private:
  struct Marker {
    litehtml::list_marker drawn;
    std::string text;     // Nothing for a shape or a picture.
    bool spaced = false;  // Whether the text's suffix ends in a blank, which is left as a gap.
  };
  // Of the picture alone, or else of what is drawn.
  Marker marker(const litehtml::position& box, bool pictureOnly = false);
  // Of the corners of the clip of an item that clips what it holds.
  litehtml::border_radiuses clipRadii() const;
  void numberSiblings();

  bool numbered_ = false;
  int number_ = 1;
  std::string counterStyle_ = "disc";
};

}  // namespace rt

#include "runtime/web/ListItem.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <ranges>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {
namespace {

using Style = litehtml::list_style_type;

constexpr long long MOST = std::numeric_limits<int>::max();
constexpr long long LEAST = std::numeric_limits<int>::min();

struct Additive {
  int weight;
  const char* symbols;
};

// CSS's symbols for each style, greatest weight first.
constexpr std::array<Additive, 13> ROMAN{{{1000, "m"},
                                          {900, "cm"},
                                          {500, "d"},
                                          {400, "cd"},
                                          {100, "c"},
                                          {90, "xc"},
                                          {50, "l"},
                                          {40, "xl"},
                                          {10, "x"},
                                          {9, "ix"},
                                          {5, "v"},
                                          {4, "iv"},
                                          {1, "i"}}};
constexpr std::array<Additive, 36> ARMENIAN{{
    {9000, "Ք"}, {8000, "Փ"}, {7000, "Ւ"}, {6000, "Ց"}, {5000, "Ր"}, {4000, "Տ"},
    {3000, "Վ"}, {2000, "Ս"}, {1000, "Ռ"}, {900, "Ջ"},  {800, "Պ"},  {700, "Չ"},
    {600, "Ո"},  {500, "Շ"},  {400, "Ն"},  {300, "Յ"},  {200, "Մ"},  {100, "Ճ"},
    {90, "Ղ"},   {80, "Ձ"},   {70, "Հ"},   {60, "Կ"},   {50, "Ծ"},   {40, "Խ"},
    {30, "Լ"},   {20, "Ի"},   {10, "Ժ"},   {9, "Թ"},    {8, "Ը"},    {7, "Է"},
    {6, "Զ"},    {5, "Ե"},    {4, "Դ"},    {3, "Գ"},    {2, "Բ"},    {1, "Ա"},
}};
constexpr std::array<Additive, 37> GEORGIAN{{
    {10000, "ჵ"}, {9000, "ჰ"}, {8000, "ჯ"}, {7000, "ჴ"}, {6000, "ხ"}, {5000, "ჭ"}, {4000, "წ"},
    {3000, "ძ"},  {2000, "ც"}, {1000, "ჩ"}, {900, "შ"},  {800, "ყ"},  {700, "ღ"},  {600, "ქ"},
    {500, "ფ"},   {400, "ჳ"},  {300, "ტ"},  {200, "ს"},  {100, "რ"},  {90, "ჟ"},   {80, "პ"},
    {70, "ო"},    {60, "ჲ"},   {50, "ნ"},   {40, "მ"},   {30, "ლ"},   {20, "კ"},   {10, "ი"},
    {9, "თ"},     {8, "ჱ"},    {7, "ზ"},    {6, "ვ"},    {5, "ე"},    {4, "დ"},    {3, "გ"},
    {2, "ბ"},     {1, "ა"},
}};
// Thousands take a geresh, and 15 and 16 are written as nine and six and seven, as the names of
// God would be otherwise.
constexpr std::array<Additive, 37> HEBREW{{
    {10000, "י׳"}, {9000, "ט׳"}, {8000, "ח׳"}, {7000, "ז׳"}, {6000, "ו׳"}, {5000, "ה׳"},
    {4000, "ד׳"},  {3000, "ג׳"}, {2000, "ב׳"}, {1000, "א׳"}, {400, "ת"},   {300, "ש"},
    {200, "ר"},    {100, "ק"},   {90, "צ"},    {80, "פ"},    {70, "ע"},    {60, "ס"},
    {50, "נ"},     {40, "מ"},    {30, "ל"},    {20, "כ"},    {19, "יט"},   {18, "יח"},
    {17, "יז"},    {16, "טז"},   {15, "טו"},   {10, "י"},    {9, "ט"},     {8, "ח"},
    {7, "ז"},      {6, "ו"},     {5, "ה"},     {4, "ד"},     {3, "ג"},     {2, "ב"},
    {1, "א"},
}};

constexpr std::array<const char*, 24> GREEK{"α", "β", "γ", "δ", "ε", "ζ", "η", "θ",
                                            "ι", "κ", "λ", "μ", "ν", "ξ", "ο", "π",
                                            "ρ", "σ", "τ", "υ", "φ", "χ", "ψ", "ω"};
constexpr std::array<const char*, 48> HIRAGANA{
    "あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し", "す", "せ", "そ", "た",
    "ち", "つ", "て", "と", "な", "に", "ぬ", "ね", "の", "は", "ひ", "ふ", "へ", "ほ", "ま", "み",
    "む", "め", "も", "や", "ゆ", "よ", "ら", "り", "る", "れ", "ろ", "わ", "ゐ", "ゑ", "を", "ん"};
constexpr std::array<const char*, 48> KATAKANA{
    "ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ", "ソ", "タ",
    "チ", "ツ", "テ", "ト", "ナ", "ニ", "ヌ", "ネ", "ノ", "ハ", "ヒ", "フ", "ヘ", "ホ", "マ", "ミ",
    "ム", "メ", "モ", "ヤ", "ユ", "ヨ", "ラ", "リ", "ル", "レ", "ロ", "ワ", "ヰ", "ヱ", "ヲ", "ン"};
constexpr std::array<const char*, 47> HIRAGANA_IROHA{
    "い", "ろ", "は", "に", "ほ", "へ", "と", "ち", "り", "ぬ", "る", "を", "わ", "か", "よ", "た",
    "れ", "そ", "つ", "ね", "な", "ら", "む", "う", "ゐ", "の", "お", "く", "や", "ま", "け", "ふ",
    "こ", "え", "て", "あ", "さ", "き", "ゆ", "め", "み", "し", "ゑ", "ひ", "も", "せ", "す"};
constexpr std::array<const char*, 47> KATAKANA_IROHA{
    "イ", "ロ", "ハ", "ニ", "ホ", "ヘ", "ト", "チ", "リ", "ヌ", "ル", "ヲ", "ワ", "カ", "ヨ", "タ",
    "レ", "ソ", "ツ", "ネ", "ナ", "ラ", "ム", "ウ", "ヰ", "ノ", "オ", "ク", "ヤ", "マ", "ケ", "フ",
    "コ", "エ", "テ", "ア", "サ", "キ", "ユ", "メ", "ミ", "シ", "ヱ", "ヒ", "モ", "セ", "ス"};

std::string additive(long long number, std::span<const Additive> weights) {
  std::string written;
  for (const auto& [weight, symbols] : weights) {
    for (; number >= weight; number -= weight) written += symbols;
  }
  return written;
}

// As a, b, ... z, aa, ab: from 1, with no zero among the symbols.
std::string alphabetic(long long number, std::span<const char* const> symbols) {
  std::string written;
  const auto base = static_cast<long long>(symbols.size());
  for (; number > 0; number = (number - 1) / base) {
    written.insert(0, symbols[static_cast<std::size_t>((number - 1) % base)]);
  }
  return written;
}

std::string latin(long long number, char a) {
  std::string written;
  for (; number > 0; number = (number - 1) / 26) {
    written.insert(written.begin(), static_cast<char>(a + (number - 1) % 26));
  }
  return written;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(g_ascii_toupper(c));
  return text;
}

// The informal Chinese of traditional characters, from -9999 to 9999: each digit but zero with
// its marker of tens, hundreds or thousands, no "one" before the ten of 10 to 19, no zeros at the
// end and one for each run of them inside.
std::string chinese(long long number) {
  constexpr std::array<const char*, 10> DIGITS{"零", "一", "二", "三", "四",
                                               "五", "六", "七", "八", "九"};
  constexpr std::array<const char*, 4> MARKERS{"", "十", "百", "千"};
  if (number == 0) return DIGITS[0];
  std::string written = number < 0 ? "負" : "";
  const long long value = number < 0 ? -number : number;
  bool zeros = false;
  for (int place = 3; place >= 0; --place) {
    long long unit = 1;
    for (int i = 0; i < place; ++i) unit *= 10;
    if (value < unit) continue;
    const auto digit = static_cast<std::size_t>(value / unit % 10);
    if (digit == 0) {
      zeros = true;
      continue;
    }
    if (zeros) written += DIGITS[0];
    zeros = false;
    if (!(place == 1 && value < 20)) written += DIGITS[digit];
    written += MARKERS[static_cast<std::size_t>(place)];
  }
  return written;
}

std::string digits(long long number, std::size_t padded = 0) {
  std::string written = std::to_string(number < 0 ? -number : number);
  if (written.size() < padded) written.insert(0, padded - written.size(), '0');
  return number < 0 ? '-' + written : written;
}

// The list style that HTML's type attribute asks for, of an ol, a ul or an li: numbers as they
// are written, and shapes in any case.
std::optional<Style> typed(std::string_view tag, const char* type) {
  if (!type) return std::nullopt;
  const std::string_view value = type;
  if (tag == "ol" || tag == "li") {
    if (value == "1") return litehtml::list_style_type_decimal;
    if (value == "a") return litehtml::list_style_type_lower_alpha;
    if (value == "A") return litehtml::list_style_type_upper_alpha;
    if (value == "i") return litehtml::list_style_type_lower_roman;
    if (value == "I") return litehtml::list_style_type_upper_roman;
  }
  if (tag == "ul" || tag == "li") {
    const std::pair<const char*, Style> shapes[] = {{"none", litehtml::list_style_type_none},
                                                    {"disc", litehtml::list_style_type_disc},
                                                    {"circle", litehtml::list_style_type_circle},
                                                    {"square", litehtml::list_style_type_square}};
    for (const auto& [name, style] : shapes) {
      if (g_ascii_strcasecmp(type, name) == 0) return style;
    }
  }
  return std::nullopt;
}

bool isList(std::string_view tag) {
  return tag == "ol" || tag == "ul" || tag == "menu" || tag == "dir";
}

// A ul's own style as browsers give it: a disc, within one list a circle, and within two a square.
litehtml::list_style_type unorderedStyle(const litehtml::element& list) {
  int around = 0;
  for (auto outer = list.parent(); outer && around < 2; outer = outer->parent()) {
    around += isList(outer->get_tagName());
  }
  return around == 0   ? litehtml::list_style_type_disc
         : around == 1 ? litehtml::list_style_type_circle
                       : litehtml::list_style_type_square;
}

}  // namespace

std::optional<int> listNumber(const char* value) {
  if (!value) return std::nullopt;
  const char* at = value;
  while (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\f' || *at == '\r') ++at;
  const bool negative = *at == '-';
  if (*at == '-' || *at == '+') ++at;
  if (*at < '0' || *at > '9') return std::nullopt;
  long long number = 0;
  for (; *at >= '0' && *at <= '9'; ++at) number = std::min(number * 10 + (*at - '0'), MOST + 1);
  return static_cast<int>(std::clamp(negative ? -number : number, LEAST, MOST));
}

std::string markerText(Style style, int number) {
  const long long n = number;
  const auto within = [&](long long least, long long most) { return n >= least && n <= most; };
  std::string written;
  const char* suffix = ". ";
  switch (style) {
    case litehtml::list_style_type_none:
    case litehtml::list_style_type_disc:
    case litehtml::list_style_type_circle:
    case litehtml::list_style_type_square: return "";
    case litehtml::list_style_type_decimal: written = digits(n); break;
    case litehtml::list_style_type_decimal_leading_zero: written = digits(n, 2); break;
    case litehtml::list_style_type_lower_roman:
    case litehtml::list_style_type_upper_roman:
      if (within(1, 3999)) written = additive(n, ROMAN);
      if (style == litehtml::list_style_type_upper_roman) written = upper(written);
      break;
    case litehtml::list_style_type_lower_alpha:
    case litehtml::list_style_type_lower_latin: written = latin(n, 'a'); break;
    case litehtml::list_style_type_upper_alpha:
    case litehtml::list_style_type_upper_latin: written = latin(n, 'A'); break;
    case litehtml::list_style_type_lower_greek: written = alphabetic(n, GREEK); break;
    case litehtml::list_style_type_armenian:
      if (within(1, 9999)) written = additive(n, ARMENIAN);
      break;
    case litehtml::list_style_type_georgian:
      if (within(1, 19999)) written = additive(n, GEORGIAN);
      break;
    case litehtml::list_style_type_hebrew:
      if (within(1, 10999)) written = additive(n, HEBREW);
      break;
    case litehtml::list_style_type_cjk_ideographic:
      if (within(-9999, 9999)) written = chinese(n);
      suffix = "、";
      break;
    case litehtml::list_style_type_hiragana:
      written = alphabetic(n, HIRAGANA);
      suffix = "、";
      break;
    case litehtml::list_style_type_katakana:
      written = alphabetic(n, KATAKANA);
      suffix = "、";
      break;
    case litehtml::list_style_type_hiragana_iroha:
      written = alphabetic(n, HIRAGANA_IROHA);
      suffix = "、";
      break;
    case litehtml::list_style_type_katakana_iroha:
      written = alphabetic(n, KATAKANA_IROHA);
      suffix = "、";
      break;
  }
  // Outside its range, as in decimal.
  if (written.empty()) return digits(n) + ". ";
  return written + suffix;
}

void ListItem::parse_styles(bool again) {
  html_tag::parse_styles(again);
  if (m_display == litehtml::display_list_item) m_list_style_type = listStyleOf(*this);
}

// HTML's type attribute gives a list style below every rule of the page's own, and an ol or a ul
// its own style whatever is around it; litehtml would take it from around the list instead.
Style ListItem::listStyleOf(const litehtml::element& item) {
  constexpr litehtml::style litehtml::html_tag::*STYLE = &ListItem::m_style;
  bool own = true;  // Whether the element's type attribute may still give the style.
  for (auto element = item.shared_from_this(); element; element = element->parent(), own = true) {
    const auto* tag = dynamic_cast<const litehtml::html_tag*>(element.get());
    if (!tag) continue;
    if (const char* value = (tag->*STYLE).get_property("list-style-type")) {
      if (std::string_view(value) != "inherit") {
        return static_cast<Style>(
            litehtml::value_index(value, list_style_type_strings, litehtml::list_style_type_disc));
      }
      own = false;
    }
    const std::string_view name = tag->get_tagName();
    if (const auto hinted = own ? typed(name, tag->get_attr("type")) : std::nullopt) return *hinted;
    if (own && name == "ol") return litehtml::list_style_type_decimal;
    if (own && name == "ul") return unorderedStyle(*element);
  }
  return litehtml::list_style_type_disc;
}

int ListItem::render(int x, int y, int width, bool secondPass) {
  if (m_display == litehtml::display_list_item && !numbered_) numberSiblings();
  return html_tag::render(x, y, width, secondPass);
}

// In one pass over the list for all its items, and one more to count them for a list that counts
// down. Only the items that are shown as such take a number; an ol's start and reversed and an
// item's value count as HTML has them.
namespace {

// The nearest list around an item, which counts it, as browsers count a list's items.
litehtml::element::ptr listAround(const litehtml::element& item) {
  litehtml::element::ptr list = item.parent();
  while (list && !isList(list->get_tagName())) list = list->parent();
  return list;
}

// The items that a list counts, wherever they lie in it but in the lists inside it, each of which
// counts its own, in the order of the document.
std::vector<litehtml::element::ptr> itemsOf(const litehtml::element::ptr& list, bool deep) {
  std::vector<litehtml::element::ptr> items;
  std::vector<litehtml::element::ptr> pending;  // The next on top.
  const auto pushChildren = [&](const litehtml::element::ptr& of) {
    for (int i = static_cast<int>(of->get_children_count()) - 1; i >= 0; --i) {
      pending.push_back(of->get_child(i));
    }
  };
  pushChildren(list);
  while (!pending.empty()) {
    litehtml::element::ptr element = std::move(pending.back());
    pending.pop_back();
    if (element->get_display() == litehtml::display_list_item) items.push_back(element);
    if (deep && !isList(element->get_tagName())) pushChildren(element);
  }
  return items;
}

}  // namespace

// An item in no list is counted among its parent's children alone.
void ListItem::numberSiblings() {
  const litehtml::element::ptr around = listAround(*this);
  const litehtml::element::ptr list = around ? around : this->parent();
  if (!list) return;
  const std::vector<litehtml::element::ptr> items = itemsOf(list, around != nullptr);
  const bool ordered = std::string_view(list->get_tagName()) == "ol";
  const bool reversed = ordered && list->get_attr("reversed");
  std::optional<int> start = ordered ? listNumber(list->get_attr("start")) : std::nullopt;
  if (!start && reversed) start = static_cast<int>(items.size());
  long long number = start.value_or(1);
  for (const litehtml::element::ptr& child : items) {
    auto* item = dynamic_cast<ListItem*>(child.get());
    if (item) {
      if (const auto value = listNumber(item->get_attr("value"))) number = *value;
      item->numbered_ = true;
      item->number_ = static_cast<int>(number);
    } else {
      // Another element shown as a list item, whose marker litehtml draws.
      child->set_attr("list_index", std::to_string(number).c_str());
    }
    // The numbers stay at the largest and the least that they hold.
    number = std::clamp(number + (reversed ? -1 : 1), LEAST, MOST);
  }
}

// As litehtml's own, but for the marker.
void ListItem::draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) {
  litehtml::position box = m_pos;
  box.x += x;
  box.y += y;
  draw_background(hdc, x, y, clip);
  if (m_display != litehtml::display_list_item) return;
  Marker shown = marker(box);
  if (shown.drawn.image.empty() && m_list_style_type == litehtml::list_style_type_none) return;
  auto* container = get_document()->container();
  if (m_overflow > litehtml::overflow_visible) {
    litehtml::position bordered = box;
    bordered += m_padding;
    bordered += m_borders;
    litehtml::border_radiuses radii =
        m_css_borders.radius.calc_percents(bordered.width, bordered.height);
    radii -= m_borders;
    radii -= m_padding;
    container->set_clip(box, radii, true, true);
  }
  if (shown.text.empty()) {
    container->draw_list_marker(hdc, shown.drawn);
  } else {
    container->draw_text(hdc, shown.text.c_str(), shown.drawn.font, shown.drawn.color,
                         shown.drawn.pos);
  }
  if (m_overflow > litehtml::overflow_visible) container->del_clip();
}

std::optional<litehtml::position> ListItem::markerPicture(const litehtml::position& box) {
  if (m_display != litehtml::display_list_item) return std::nullopt;
  Marker found = marker(box, true);
  if (found.drawn.image.empty()) return std::nullopt;
  return found.drawn.pos;
}

// Where litehtml would put it: a shape a third of the font wide in the middle of the first line,
// a picture at its own size with its bottom no lower than the item's, and, outside the item, a
// shape a font's width to the left and a number ending one blank before the item's content.
ListItem::Marker ListItem::marker(const litehtml::position& box, bool pictureOnly) {
  Marker found;
  litehtml::list_marker& drawn = found.drawn;
  auto* container = get_document()->container();
  litehtml::size picture;
  drawn.baseurl = nullptr;
  if (const char* image = get_style_property("list-style-image", true, nullptr)) {
    litehtml::css::parse_css_url(image, drawn.image);
    drawn.baseurl = get_style_property("list-style-image-baseurl", true, nullptr);
    if (!drawn.image.empty())
      container->get_image_size(drawn.image.c_str(), drawn.baseurl, picture);
  }
  if (picture.width <= 0 || picture.height <= 0) drawn.image.clear();
  const int font = get_font_size();
  const int lineHeight = line_height();
  const bool outside = m_list_style_position == litehtml::list_style_position_outside;
  drawn.marker_type = m_list_style_type;
  drawn.color = get_color("color", true, litehtml::web_color(0, 0, 0));
  drawn.font = get_font();
  drawn.index = number_;
  drawn.pos.x = box.x;
  drawn.pos.width = font - font * 2 / 3;
  drawn.pos.height = drawn.pos.width;
  drawn.pos.y = box.y + lineHeight / 2 - drawn.pos.height / 2;
  if (!drawn.image.empty()) {
    drawn.pos.y = std::min(drawn.pos.y, box.bottom() - picture.height);
    if (picture.width > drawn.pos.width) drawn.pos.x -= picture.width - drawn.pos.width;
    drawn.pos.width = picture.width;
    drawn.pos.height = picture.height;
    if (outside) drawn.pos.x -= font;
    return found;
  }
  if (pictureOnly) return found;
  found.text = markerText(m_list_style_type, number_);
  if (found.text.empty()) {
    if (outside) drawn.pos.x -= font;
    return found;
  }
  found.spaced = found.text.back() == ' ';
  if (found.spaced) found.text.pop_back();
  // Hebrew letters are written from the right, and Pango would set the suffix to their left: the
  // marker is set as a line from the left, as the item's own text is.
  if (m_list_style_type == litehtml::list_style_type_hebrew) found.text.insert(0, "\u200E");
  const int blank = container->text_width(" ", drawn.font);
  int right = drawn.pos.right();
  if (outside) right = box.x - (found.spaced ? blank : 0);
  const int width = container->text_width(found.text.c_str(), drawn.font);
  drawn.pos = {right - width, box.y, width, lineHeight};
  return found;
}

}  // namespace rt

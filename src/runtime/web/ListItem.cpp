#include "runtime/web/ListItem.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cmath>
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

// Within what an int holds, as litehtml's lengths are, for a sum of them that a page may take past
// it.
int clamped(long long length) { return static_cast<int>(std::clamp(length, LEAST, MOST)); }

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
constexpr std::array<Additive, 36> UPPER_ARMENIAN{{
    {9000, "Ք"}, {8000, "Փ"}, {7000, "Ւ"}, {6000, "Ց"}, {5000, "Ր"}, {4000, "Տ"},
    {3000, "Վ"}, {2000, "Ս"}, {1000, "Ռ"}, {900, "Ջ"},  {800, "Պ"},  {700, "Չ"},
    {600, "Ո"},  {500, "Շ"},  {400, "Ն"},  {300, "Յ"},  {200, "Մ"},  {100, "Ճ"},
    {90, "Ղ"},   {80, "Ձ"},   {70, "Հ"},   {60, "Կ"},   {50, "Ծ"},   {40, "Խ"},
    {30, "Լ"},   {20, "Ի"},   {10, "Ժ"},   {9, "Թ"},    {8, "Ը"},    {7, "Է"},
    {6, "Զ"},    {5, "Ե"},    {4, "Դ"},    {3, "Գ"},    {2, "Բ"},    {1, "Ա"},
}};
constexpr std::array<Additive, 36> LOWER_ARMENIAN{{
    {9000, "ք"}, {8000, "փ"}, {7000, "ւ"}, {6000, "ց"}, {5000, "ր"}, {4000, "տ"},
    {3000, "վ"}, {2000, "ս"}, {1000, "ռ"}, {900, "ջ"},  {800, "պ"},  {700, "չ"},
    {600, "ո"},  {500, "շ"},  {400, "ն"},  {300, "յ"},  {200, "մ"},  {100, "ճ"},
    {90, "ղ"},   {80, "ձ"},   {70, "հ"},   {60, "կ"},   {50, "ծ"},   {40, "խ"},
    {30, "լ"},   {20, "ի"},   {10, "ժ"},   {9, "թ"},    {8, "ը"},    {7, "է"},
    {6, "զ"},    {5, "ե"},    {4, "դ"},    {3, "գ"},    {2, "բ"},    {1, "ա"},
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

// Padded with zeros to as many characters as `padded`, the sign among them.
std::string digits(long long number, std::size_t padded = 0) {
  std::string written = std::to_string(number < 0 ? -number : number);
  if (number < 0 && padded > 0) --padded;
  if (written.size() < padded) written.insert(0, padded - written.size(), '0');
  return number < 0 ? '-' + written : written;
}

// Each digit of a number from 0 as a Chinese numeral.
std::string cjkDigits(long long number) {
  constexpr std::array<const char*, 10> DIGITS{"〇", "一", "二", "三", "四",
                                               "五", "六", "七", "八", "九"};
  std::string written;
  for (const char digit : std::to_string(number)) written += DIGITS[digit - '0'];
  return written;
}

bool sameInAnyCase(std::string_view one, std::string_view other) {
  return std::ranges::equal(
      one, other, [](char a, char b) { return g_ascii_tolower(a) == g_ascii_tolower(b); });
}

// The counter styles that CSS predefines and that markers are written in here.
enum class Counter {
  None,
  Disc,
  Circle,
  Square,
  Decimal,
  DecimalLeadingZero,
  LowerRoman,
  UpperRoman,
  LowerAlpha,
  UpperAlpha,
  LowerGreek,
  LowerArmenian,
  UpperArmenian,
  Georgian,
  Hebrew,
  CjkDecimal,
  CjkIdeographic,
  Hiragana,
  Katakana,
  HiraganaIroha,
  KatakanaIroha,
};

// Each by its names, with what litehtml has nearest to it: litehtml knows no case of Armenian but
// its armenian, which is the upper, and no cjk-decimal.
struct Named {
  std::string_view name;
  Counter counter;
  Style style;
};
constexpr std::array<Named, 24> COUNTERS{{
    {"none", Counter::None, litehtml::list_style_type_none},
    {"disc", Counter::Disc, litehtml::list_style_type_disc},
    {"circle", Counter::Circle, litehtml::list_style_type_circle},
    {"square", Counter::Square, litehtml::list_style_type_square},
    {"decimal", Counter::Decimal, litehtml::list_style_type_decimal},
    {"decimal-leading-zero", Counter::DecimalLeadingZero,
     litehtml::list_style_type_decimal_leading_zero},
    {"lower-roman", Counter::LowerRoman, litehtml::list_style_type_lower_roman},
    {"upper-roman", Counter::UpperRoman, litehtml::list_style_type_upper_roman},
    {"lower-alpha", Counter::LowerAlpha, litehtml::list_style_type_lower_alpha},
    {"lower-latin", Counter::LowerAlpha, litehtml::list_style_type_lower_latin},
    {"upper-alpha", Counter::UpperAlpha, litehtml::list_style_type_upper_alpha},
    {"upper-latin", Counter::UpperAlpha, litehtml::list_style_type_upper_latin},
    {"lower-greek", Counter::LowerGreek, litehtml::list_style_type_lower_greek},
    {"lower-armenian", Counter::LowerArmenian, litehtml::list_style_type_armenian},
    {"upper-armenian", Counter::UpperArmenian, litehtml::list_style_type_armenian},
    {"armenian", Counter::UpperArmenian, litehtml::list_style_type_armenian},
    {"georgian", Counter::Georgian, litehtml::list_style_type_georgian},
    {"hebrew", Counter::Hebrew, litehtml::list_style_type_hebrew},
    {"cjk-decimal", Counter::CjkDecimal, litehtml::list_style_type_decimal},
    {"cjk-ideographic", Counter::CjkIdeographic, litehtml::list_style_type_cjk_ideographic},
    {"hiragana", Counter::Hiragana, litehtml::list_style_type_hiragana},
    {"katakana", Counter::Katakana, litehtml::list_style_type_katakana},
    {"hiragana-iroha", Counter::HiraganaIroha, litehtml::list_style_type_hiragana_iroha},
    {"katakana-iroha", Counter::KatakanaIroha, litehtml::list_style_type_katakana_iroha},
}};

// As CSS finds a counter style by its name, the predefined ones in any case, and decimal for a
// name that no style has.
const Named& named(std::string_view name) {
  for (const Named& counter : COUNTERS) {
    if (sameInAnyCase(name, counter.name)) return counter;
  }
  static_assert(COUNTERS[4].counter == Counter::Decimal);
  return COUNTERS[4];
}

// What a counter style writes of a number, as CSS defines the style, and through the styles that
// it falls back on where the number lies outside its range: cjk-decimal for cjk-ideographic, and
// decimal for all the others. Empty for a shape and for none.
std::string represented(Counter counter, long long n) {
  const auto within = [&](long long least, long long most) { return n >= least && n <= most; };
  std::string written;
  switch (counter) {
    case Counter::None:
    case Counter::Disc:
    case Counter::Circle:
    case Counter::Square: return "";
    case Counter::Decimal: return digits(n);
    case Counter::DecimalLeadingZero: return digits(n, 2);
    case Counter::LowerRoman:
    case Counter::UpperRoman:
      if (within(1, 3999)) written = additive(n, ROMAN);
      if (counter == Counter::UpperRoman) written = upper(written);
      break;
    case Counter::LowerAlpha: written = latin(n, 'a'); break;
    case Counter::UpperAlpha: written = latin(n, 'A'); break;
    case Counter::LowerGreek: written = alphabetic(n, GREEK); break;
    case Counter::LowerArmenian:
      if (within(1, 9999)) written = additive(n, LOWER_ARMENIAN);
      break;
    case Counter::UpperArmenian:
      if (within(1, 9999)) written = additive(n, UPPER_ARMENIAN);
      break;
    case Counter::Georgian:
      if (within(1, 19999)) written = additive(n, GEORGIAN);
      break;
    case Counter::Hebrew:
      if (within(1, 10999)) written = additive(n, HEBREW);
      break;
    case Counter::CjkDecimal:
      if (n >= 0) written = cjkDigits(n);
      break;
    case Counter::CjkIdeographic:
      return within(-9999, 9999) ? chinese(n) : represented(Counter::CjkDecimal, n);
    case Counter::Hiragana: written = alphabetic(n, HIRAGANA); break;
    case Counter::Katakana: written = alphabetic(n, KATAKANA); break;
    case Counter::HiraganaIroha: written = alphabetic(n, HIRAGANA_IROHA); break;
    case Counter::KatakanaIroha: written = alphabetic(n, KATAKANA_IROHA); break;
  }
  return written.empty() ? digits(n) : written;
}

// "、" after the Japanese and Chinese styles, ". " after the rest.
const char* suffixOf(Counter counter) {
  switch (counter) {
    case Counter::CjkDecimal:
    case Counter::CjkIdeographic:
    case Counter::Hiragana:
    case Counter::Katakana:
    case Counter::HiraganaIroha:
    case Counter::KatakanaIroha: return "、";
    default: return ". ";
  }
}

// The name of the list style that HTML's type attribute asks for, of an ol, a ul or an li:
// numbers as they are written, and shapes in any case.
std::optional<std::string_view> typed(std::string_view tag, const char* type) {
  if (!type) return std::nullopt;
  const std::string_view value = type;
  if (tag == "ol" || tag == "li") {
    if (value == "1") return "decimal";
    if (value == "a") return "lower-alpha";
    if (value == "A") return "upper-alpha";
    if (value == "i") return "lower-roman";
    if (value == "I") return "upper-roman";
  }
  if (tag == "ul" || tag == "li") {
    for (const std::string_view shape : {"none", "disc", "circle", "square"}) {
      if (sameInAnyCase(value, shape)) return shape;
    }
  }
  return std::nullopt;
}

// Whether a value, in lower case, is a name that CSS could give a counter style: an identifier,
// which may begin with one or two dashes, of letters, digits, dashes, underscores and whatever is
// not ASCII, not beginning with a digit, and not the keyword default.
bool isName(std::string_view value) {
  if (value == "default") return false;
  const auto letter = [](unsigned char c) { return g_ascii_isalpha(c) || c == '_' || c >= 0x80; };
  std::size_t at = 0;
  if (value.starts_with("--")) {
    at = 2;
  } else {
    if (value.starts_with('-')) at = 1;
    if (at >= value.size() || !letter(static_cast<unsigned char>(value[at]))) return false;
  }
  return std::all_of(value.begin() + static_cast<std::ptrdiff_t>(at), value.end(), [&](char c) {
    return letter(static_cast<unsigned char>(c)) || g_ascii_isdigit(c) || c == '-';
  });
}

bool isList(std::string_view tag) {
  return tag == "ol" || tag == "ul" || tag == "menu" || tag == "dir";
}

// A ul's own style as browsers give it: a disc, within one list a circle, and within two a square.
std::string_view unorderedStyle(const litehtml::element& list) {
  int around = 0;
  for (auto outer = list.parent(); outer && around < 2; outer = outer->parent()) {
    around += isList(outer->get_tagName());
  }
  return around == 0 ? "disc" : around == 1 ? "circle" : "square";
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

std::string markerText(std::string_view style, int number) {
  const Counter counter = named(style).counter;
  const std::string written = represented(counter, number);
  return written.empty() ? written : written + suffixOf(counter);
}

void ListItem::parse_styles(bool again) {
  html_tag::parse_styles(again);
  if (m_display == litehtml::display_list_item) {
    counterStyle_ = counterStyleOf(*this);
    m_list_style_type = named(counterStyle_).style;
  }
}

// HTML's type attribute gives a list style below every rule of the page's own, and an ol or a ul
// its own style whatever is around it; litehtml would take it from around the list instead.
// litehtml keeps the value of a list-style-type as it is written, and finds among its own names
// only those that it knows, taking a disc for every other.
std::string ListItem::counterStyleOf(const litehtml::element& item) {
  constexpr litehtml::style litehtml::html_tag::*STYLE = &ListItem::m_style;
  for (auto element = item.shared_from_this(); element; element = element->parent()) {
    const auto* tag = dynamic_cast<const litehtml::html_tag*>(element.get());
    if (!tag) continue;
    // Whether the element's type attribute, and then the style of its kind of list, may still
    // give the style.
    bool typeAttribute = true, ownKind = true;
    if (const char* value = (tag->*STYLE).get_property("list-style-type")) {
      std::string written = value;
      litehtml::trim(written);
      for (char& c : written) c = g_ascii_tolower(c);
      // CSS's keywords for every property: unset inherits a property that is inherited, and
      // revert leaves what the browser's own rules give, which Chromium's type attributes are not
      // among.
      if (written == "inherit" || written == "unset") {
        typeAttribute = ownKind = false;
      } else if (written == "revert" || written == "revert-layer") {
        typeAttribute = false;
      } else if (written == "initial") {
        return "disc";
      } else {
        // What is no name, such as a string, is read as litehtml reads it.
        return isName(written) ? written : "disc";
      }
    }
    const std::string_view name = tag->get_tagName();
    if (const auto hinted = typeAttribute ? typed(name, tag->get_attr("type")) : std::nullopt) {
      return std::string(*hinted);
    }
    if (ownKind && name == "ol") return "decimal";
    if (ownKind && name == "ul") return std::string(unorderedStyle(*element));
  }
  return "disc";
}

std::string ListItem::withListStyleTypes(std::string_view declarations) {
  // What litehtml's list-style takes for itself, as its parse finds it: its own styles and the
  // positions; and the keywords of every property.
  constexpr std::string_view KEYWORDS[] = {"inherit", "initial", "unset", "revert", "revert-layer"};
  const auto known = [&](const std::string& token) {
    return litehtml::value_in_list(token, list_style_type_strings) ||
           litehtml::value_in_list(token, list_style_position_strings) ||
           std::ranges::find(KEYWORDS, token) != std::end(KEYWORDS);
  };
  std::string added;
  std::size_t at = 0;
  while (at < declarations.size()) {
    // A declaration ends at a semicolon outside brackets and quotes.
    std::size_t end = at;
    int brackets = 0;
    char quote = 0;
    for (; end < declarations.size(); ++end) {
      const char c = declarations[end];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '(') {
        ++brackets;
      } else if (c == ')') {
        brackets -= brackets > 0;
      } else if (c == ';' && brackets == 0) {
        break;
      }
    }
    const std::string_view declaration = declarations.substr(at, end - at);
    at = end + 1;
    const std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name(declaration.substr(0, colon));
    litehtml::trim(name);
    for (char& c : name) c = g_ascii_tolower(c);
    if (name != "list-style") continue;
    std::string value(declaration.substr(colon + 1));
    std::string important;
    if (const auto bang = value.find('!'); bang != std::string::npos) {
      important = value.substr(bang);
      value.resize(bang);
    }
    litehtml::string_vector tokens;
    litehtml::split_string(value, tokens, " \t\n\r", "", "(\"'");
    for (std::string token : tokens) {
      for (char& c : token) c = g_ascii_tolower(c);
      if (!isName(token) || known(token)) continue;
      added += ";list-style-type:" + token + important;
      break;
    }
  }
  return std::string(declarations) + added;
}

Style ListItem::listStyleOf(const litehtml::element& item) {
  return named(counterStyleOf(item)).style;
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
  box.x = clamped(static_cast<long long>(box.x) + x);
  box.y = clamped(static_cast<long long>(box.y) + y);
  draw_background(hdc, x, y, clip);
  if (m_display != litehtml::display_list_item) return;
  Marker shown = marker(box);
  if (shown.drawn.image.empty() && m_list_style_type == litehtml::list_style_type_none) return;
  auto* container = get_document()->container();
  if (m_overflow > litehtml::overflow_visible) {
    container->set_clip(box, clipRadii(), true, true);
  }
  if (shown.text.empty()) {
    container->draw_list_marker(hdc, shown.drawn);
  } else {
    container->draw_text(hdc, shown.text.c_str(), shown.drawn.font, shown.drawn.color,
                         shown.drawn.pos);
  }
  if (m_overflow > litehtml::overflow_visible) container->del_clip();
}

// Those of its border, as litehtml works them out for the box within its border: less its border
// and then its padding, and none less than nothing.
litehtml::border_radiuses ListItem::clipRadii() const {
  const double width = static_cast<double>(m_pos.width) + m_padding.left + m_padding.right +
                       m_borders.left + m_borders.right;
  const double height = static_cast<double>(m_pos.height) + m_padding.top + m_padding.bottom +
                        m_borders.top + m_borders.bottom;
  // A length in whole pixels, and a percentage of the box's width or height.
  const auto radius = [](const litehtml::css_length& length, double of, int border, int padding) {
    if (length.is_predefined()) return 0;
    const double most = static_cast<double>(MOST), least = static_cast<double>(LEAST);
    double pixels = length.val();
    if (length.units() == litehtml::css_units_percentage) {
      pixels = std::clamp(of, least, most) * pixels / 100.0;
    }
    pixels = std::clamp(std::trunc(pixels), least, most);
    pixels = std::max(0.0, pixels - border);
    return static_cast<int>(std::clamp(pixels - padding, 0.0, most));
  };
  const litehtml::css_border_radius& wanted = m_css_borders.radius;
  litehtml::border_radiuses radii;
  radii.top_left_x = radius(wanted.top_left_x, width, m_borders.left, m_padding.left);
  radii.top_left_y = radius(wanted.top_left_y, height, m_borders.top, m_padding.top);
  radii.top_right_x = radius(wanted.top_right_x, width, m_borders.right, m_padding.right);
  radii.top_right_y = radius(wanted.top_right_y, height, m_borders.top, m_padding.top);
  radii.bottom_right_x = radius(wanted.bottom_right_x, width, m_borders.right, m_padding.right);
  radii.bottom_right_y = radius(wanted.bottom_right_y, height, m_borders.bottom, m_padding.bottom);
  radii.bottom_left_x = radius(wanted.bottom_left_x, width, m_borders.left, m_padding.left);
  radii.bottom_left_y = radius(wanted.bottom_left_y, height, m_borders.bottom, m_padding.bottom);
  return radii;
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
  // In numbers that hold the sums, which are then kept within what an int holds.
  const long long font = get_font_size();
  const long long lineHeight = line_height();
  const long long x = box.x, y = box.y;
  const bool outside = m_list_style_position == litehtml::list_style_position_outside;
  drawn.marker_type = m_list_style_type;
  drawn.color = get_color("color", true, litehtml::web_color(0, 0, 0));
  drawn.font = get_font();
  drawn.index = number_;
  const long long shape = font - font * 2 / 3;
  drawn.pos = {box.x, clamped(y + lineHeight / 2 - shape / 2), clamped(shape), clamped(shape)};
  if (!drawn.image.empty()) {
    long long left = x;
    if (picture.width > shape) left -= picture.width - shape;
    if (outside) left -= font;
    drawn.pos = {clamped(left),
                 clamped(std::min<long long>(drawn.pos.y, y + box.height - picture.height)),
                 picture.width, picture.height};
    return found;
  }
  if (pictureOnly) return found;
  found.text = markerText(counterStyle_, number_);
  if (found.text.empty()) {
    if (outside) drawn.pos.x = clamped(x - font);
    return found;
  }
  found.spaced = found.text.back() == ' ';
  if (found.spaced) found.text.pop_back();
  // Hebrew letters are written from the right, and Pango would set the suffix to their left: the
  // marker is set as a line from the left, as the item's own text is.
  if (m_list_style_type == litehtml::list_style_type_hebrew) found.text.insert(0, "\u200E");
  const int blank = container->text_width(" ", drawn.font);
  long long right = x + clamped(shape);
  if (outside) right = x - (found.spaced ? blank : 0);
  const int width = container->text_width(found.text.c_str(), drawn.font);
  drawn.pos = {clamped(right - width), box.y, width, clamped(lineHeight)};
  return found;
}

}  // namespace rt

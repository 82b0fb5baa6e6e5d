/*
 * Edits UTF-8 text and turns numbers, times and colours into text. Trimming and length counting go
 * through characters(), so that no multi-byte character is cut apart. zeroPadding and numberFormat
 * build on numberText() and inherit its choice between plain and exponent form. Replacing is a
 * split followed by a join, and both normalizeCRLF and fillPlaceholders rest on it. No state is
 * shared between calls.
 */
#include "util/Str.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "runtime/system/Clock.h"

namespace {

constexpr std::string_view DIGITS = "0123456789";
constexpr std::string_view TRIMMED =
    " \t\n\v\f\r|\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A"
    "\u2028\u2029\u202F\u205F\u3000\uFEFF";

bool continuesCharacter(char byte) { return (byte & 0xC0) == 0x80; }

std::vector<std::string_view> characters(std::string_view text) {
  std::vector<std::string_view> result;
  while (!text.empty()) {
    // Looking from the second byte on makes each round take at least one byte, so the loop ends
    // even on a stray continuation byte. The views are valid only as long as the caller's text.
    const auto next = std::find_if_not(text.begin() + 1, text.end(), continuesCharacter);
    result.emplace_back(text.begin(), next);
    text.remove_prefix(result.back().size());
  }
  return result;
}

int codeUnits(std::string_view text) {
  int units = 0;
  // Four UTF-8 bytes mean a character above U+FFFF, which takes a surrogate pair in UTF-16.
  for (const std::string_view character : characters(text)) units += character.size() == 4 ? 2 : 1;
  return units;
}

// Works in one pass. Unwanted characters before the first kept one are skipped; later ones are
// added provisionally, while `keptLength` marks the end of the last kept character. The final
// resize cuts off what follows it: " a b " grows to "a b " and ends as "a b". With `everywhere`
// they are not added at all.
std::string stripped(std::string_view text, std::string_view unwanted, bool everywhere) {
  const auto listed = characters(unwanted);
  std::string result;
  std::size_t keptLength = 0;
  for (const std::string_view character : characters(text)) {
    if (std::ranges::find(listed, character) == listed.end()) {
      keptLength = result.append(character).size();
    } else if (!everywhere && !result.empty()) {
      result += character;
    }
  }
  result.resize(keptLength);
  return result;
}

std::string fullWidth(char character) {
  switch (character) {
    case ' ': return "\u3000";
    case '\'': return "\u2019";
    case '"': return "\u201D";
    case '~': return "\uFFE3";
    case '\\': return "\uFFE5";
  }
  // Control characters and the bytes of multi-byte characters lie outside the range whether char
  // is signed or not, so they pass unchanged, as the full stop does.
  if (character == '.' || character < '!' || character > '~') return {character};
  // 'A' is 0x41 and its full-width form U+FF21, written as the three UTF-8 bytes EF BC A1.
  const int code = character + 0xFEE0;
  return {static_cast<char>(0xE0 | code >> 12), static_cast<char>(0x80 | (code >> 6 & 0x3F)),
          static_cast<char>(0x80 | (code & 0x3F))};
}

// What a run of `count` pattern letters stands for. Other characters stand for themselves.
std::string dateField(const rt::LocalTime& date, char letter, int count) {
  static constexpr std::array WEEKDAYS{"日", "月", "火", "水", "木", "金", "土"};
  const auto padded = [count](int value) { return Str::zeroPadding(value, count); };
  switch (letter) {
    case 'G': return "西暦";
    case 'y': return padded(count == 2 ? date.year % 100 : date.year);
    case 'M': return count < 3 ? padded(date.month) : fmt::format("{}月", date.month);
    case 'd': return padded(date.day);
    case 'D': {
      using namespace std::chrono;
      const sys_days day = year{date.year} / date.month / date.day;
      return padded(static_cast<int>((day - sys_days{year{date.year} / 1 / 1}).count()) + 1);
    }
    case 'E': return fmt::format("{}{}", WEEKDAYS.at(date.weekday), count < 4 ? "" : "曜日");
    case 'a': return date.hour < 12 ? "午前" : "午後";
    // Adding 11 before the remainder maps 0 to 12 and 13 to 1. The same trick under 'k' gives 24
    // for midnight.
    case 'h': return padded((date.hour + 11) % 12 + 1);
    case 'H': return padded(date.hour);
    case 'K': return padded(date.hour % 12);
    case 'k': return padded((date.hour + 23) % 24 + 1);
    case 'm': return padded(date.minute);
    case 's': return padded(date.second);
    case 'S':
      // The letters count decimal places of the second: 45 ms gives "0" with one, "045" with three
      // and "04500" with five.
      return (Str::zeroPadding(date.millisecond, 3) + std::string(count, '0')).substr(0, count);
    default: return std::string(count, letter);
  }
}

}  // namespace

std::string Str::trim(std::string_view str, bool all) { return stripped(str, TRIMMED, all); }

std::string Str::trimLineBreaks(std::string_view str) {
  return stripped(str, " \u3000\n\r", false);
}

std::string Str::normalizeCRLF(std::string_view str, std::string_view replace) {
  std::string text(str);
  // The order matters. With CR first, CR LF would become two breaks; with LF CR first, CR LF CR LF
  // would become three instead of two.
  for (const auto* lineBreak : {"\r\n", "\n\r", "\r"}) {
    text = replaceAll(text, lineBreak, "\n");
  }
  // Replacing only now keeps a replacement that holds a line break from being replaced in turn.
  return replaceAll(text, "\n", replace);
}

std::vector<std::string> Str::split(std::string_view str, std::string_view delimiter) {
  std::vector<std::string> pieces;
  if (delimiter.empty()) {
    for (const std::string_view character : characters(str)) pieces.emplace_back(character);
    return pieces;
  }
  for (auto end = str.find(delimiter); end != str.npos; end = str.find(delimiter)) {
    pieces.emplace_back(str.substr(0, end));
    str.remove_prefix(end + delimiter.size());
  }
  // What follows the last delimiter is a piece too, so an empty text gives one empty piece here,
  // but none with an empty delimiter.
  pieces.emplace_back(str);
  return pieces;
}

std::vector<std::string> Str::splitAndTrim(std::string_view str, std::string_view delimiter,
                                           bool all) {
  std::vector<std::string> pieces = split(str, delimiter);
  for (std::string& piece : pieces) piece = trim(piece, all);
  return pieces;
}

std::string Str::replaceAll(std::string_view str, std::string_view search,
                            std::string_view replace) {
  if (search.empty()) return std::string(str);
  return fmt::format("{}", fmt::join(split(str, search), replace));
}

std::string Str::repeat(std::string_view str, int repeat) {
  std::string result;
  for (int copy = 0; copy < repeat; ++copy) result += str;
  return result;
}

std::string Str::padding(std::string_view str, int digit, std::string_view pad) {
  if (pad.empty()) return std::string(str);
  const int padLength = codeUnits(pad);
  // Rounds the copies up: 3 missing places and a pad of length 2 take 2 copies. A text that is
  // long enough gives zero or less, which repeat() turns into nothing.
  return repeat(pad, (digit - codeUnits(str) + padLength - 1) / padLength).append(str);
}

std::string Str::halfToFull(std::string_view src) {
  std::string result;
  for (const char byte : src) result += fullWidth(byte);
  return result;
}

std::optional<std::string> Str::emptyToNull(std::optional<std::string_view> str) {
  if (isNullOrEmpty(str)) return std::nullopt;
  return std::string(*str);
}

std::string Str::nullToEmpty(std::optional<std::string_view> str) {
  return std::string(str.value_or(""));
}

std::string Str::numberText(double val) {
  if (val == 0) return "0";
  if (std::isnan(val)) return "NaN";
  if (std::isinf(val)) return val < 0 ? "-Infinity" : "Infinity";

  const bool plain = std::abs(val) >= 1e-6 && std::abs(val) < 1e21;
  std::array<char, 32> buffer{};
  char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), val,
                            plain ? std::chars_format::fixed : std::chars_format::scientific)
                  .ptr;
  // to_chars writes at least two exponent digits; this turns "1e-07" into "1e-7".
  return replaceAll({buffer.data(), end}, "e-0", "e-");
}

std::string Str::zeroPadding(double val, int digit) { return padding(numberText(val), digit, "0"); }

std::string Str::numberFormat(double val) {
  const std::string text = numberText(val);
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t runLeft = std::min(text.find_first_not_of(DIGITS, i), text.size()) - i;
    result += text[i];
    // `runLeft` counts the digits from this one to the end of its run. In 1234567 it is 7 at the 1
    // and 4 at the 4, and a comma follows each.
    if (runLeft > 1 && runLeft % 3 == 1) result += ',';
  }
  return result;
}

std::string Str::numToAlphabetFormat(double value) {
  std::size_t unit = 0;
  for (; value / 1000 >= 1 && unit + 1 < UNITS.size(); ++unit) value /= 1000;
  const double floored = std::floor(value * 100) / 100;
  return fmt::format("{:.2f}{}", floored > 999 ? 999.99 : floored, UNITS[unit]);
}

std::string Str::secToTimeString(unsigned sec, std::string_view delimiter, bool useHour,
                                 bool useSec) {
  std::string text = zeroPadding(sec / 60 % 60, 2);
  const unsigned hours = sec / 3600;
  if (useHour) text = zeroPadding(hours, 2).append(delimiter).append(text);
  if (useSec) text.append(delimiter).append(zeroPadding(sec % 60, 2));
  return text;
}

std::string Str::dateFormat(const rt::LocalTime& date, std::string_view format) {
  std::string result;
  bool quoted = false;
  while (!format.empty()) {
    const char letter = format.front();
    const std::size_t run = std::min(format.find_first_not_of(letter), format.size());
    if (letter == '\'') {
      result.append(run / 2, letter);  // A doubled quote stands for itself.
      // An odd run opens or closes a quotation. "H'h'mm" at 9:05 gives "9h05", and after an
      // unclosed quote the rest is literal.
      if (run % 2 == 1) quoted = !quoted;
    } else if (quoted) {
      result.append(run, letter);
    } else {
      result += dateField(date, letter, static_cast<int>(run));
    }
    format.remove_prefix(run);
  }
  return result;
}

std::uint32_t Str::colorToUint(std::string_view code) {
  int base = 10;
  for (const std::string_view prefix : {"#", "0x", "0X"}) {
    // Checking `base` lets only one prefix go: in "#0xff" the "0x" stays, parsing stops at the x
    // and the result is 0.
    if (base == 10 && code.starts_with(prefix)) {
      code.remove_prefix(prefix.size());
      base = 16;
    }
  }
  // from_chars leaves this untouched when the number is too large, so overflow gives 0 as well.
  std::uint32_t value = 0;
  const char* end = code.data() + code.size();
  // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): `end` bounds it.
  return std::from_chars(code.data(), end, value, base).ptr == end ? value : 0;
}

std::string Str::uintToColor(std::uint32_t val) { return fmt::format("#{:06x}", val); }

std::string Str::fillPlaceholders(std::string text, const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Each value is filled into the whole text so far, so a "{1}" inside the first value is
    // replaced by the second. Placeholders without a value stay.
    text = replaceAll(text, fmt::format("{{{}}}", i), values[i]);
  }
  return text;
}

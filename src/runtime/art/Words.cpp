/*
 * Turns attribute text into numbers, frame numbers, rectangles and matrices. Text is first cut
 * into words, then one or more numbers are read from each word, and the stricter readers check the
 * count or the range of what comes back. Transforms are cut at their closing brackets instead, and
 * each step becomes a matrix that is multiplied onto the ones before it.
 */
#include "runtime/art/Words.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <numbers>

#include "runtime/core/Error.h"

namespace rt {
namespace {

Matrix transformStep(std::string_view name, const std::vector<double>& v) {
  // A lambda, so that v[0] is read only after the count has been checked; the list may be empty
  // here.
  const auto slope = [&] { return std::tan(v[0] * std::numbers::pi / 180); };
  const std::size_t count = v.size();
  if (name == "translate" && count == 1) return Matrix::translation(v[0], 0);
  if (name == "translate" && count == 2) return Matrix::translation(v[0], v[1]);
  // With one number, front and back are the same element, so "scale(2)" doubles both axes.
  if (name == "scale" && (count == 1 || count == 2)) return Matrix::scaling(v.front(), v.back());
  if (name == "rotate" && count == 1) return Matrix::rotation(v[0]);
  if (name == "rotate" && count == 3) {
    // Read from the right: the centre moves to the origin, the turn happens there, and the centre
    // moves back.
    return Matrix::translation(v[1], v[2]) * Matrix::rotation(v[0]) *
           Matrix::translation(-v[1], -v[2]);
  }
  if (name == "skewX" && count == 1) return {.c = slope()};
  if (name == "skewY" && count == 1) return {.b = slope()};
  if (name == "matrix" && count == 6) return {v[0], v[1], v[2], v[3], v[4], v[5]};
  throw Error(fmt::format("'{}' with {} numbers is no transform", name, count));
}

}  // namespace

std::vector<std::string_view> splitWords(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> words;
  for (std::size_t begin = text.find_first_not_of(separators); begin != text.npos;) {
    // For the last word this is npos; substr then stops at the end of the text, and the next
    // search returns npos, which ends the loop.
    const std::size_t end = text.find_first_of(separators, begin);
    words.push_back(text.substr(begin, end - begin));
    begin = text.find_first_not_of(separators, end);
  }
  return words;
}

std::vector<double> parseNumbers(std::string_view text) {
  std::vector<double> numbers;
  for (const std::string_view word : splitWords(text)) {
    const char* const end = word.data() + word.size();
    // Each pass starts where the last number stopped: "1-2.5.5" gives 1, then -2.5, then .5.
    for (const char* at = word.data(); at != end;) {
      double number = 0;
      // from_chars accepts no leading plus, so it is stepped over.
      const auto [next, error] = std::from_chars(at + (*at == '+'), end, number);
      // from_chars also reads "inf" and "nan", which the second test turns away.
      if (error != std::errc{} || !std::isfinite(number)) {
        throw Error(fmt::format("'{}' is no number", word));
      }
      numbers.push_back(number);
      at = next;
    }
  }
  return numbers;
}

double parseNumber(std::string_view text) {
  const std::vector<double> numbers = parseNumbers(text);
  if (numbers.size() != 1) throw Error(fmt::format("'{}' is no number", text));
  return numbers.front();
}

int parseFrame(std::string_view text, int most) {
  const double frame = parseNumber(text);
  // The range is checked before the cast, so the value fits an int.
  if (frame < 1 || frame > most || frame != std::floor(frame)) {
    throw Error(fmt::format("'{}' is no frame from 1 to {}", text, most));
  }
  return static_cast<int>(frame);
}

Rect parseRect(std::string_view text) {
  const std::vector<double> v = parseNumbers(text);
  if (v.size() != 4) throw Error(fmt::format("'{}' is no 'x y width height'", text));
  return {v[0], v[1], v[2], v[3]};
}

Matrix parseTransform(std::string_view text) {
  Matrix matrix;
  for (const std::string_view step : splitWords(text, ")")) {
    // Blank space after the last bracket leaves a piece with no words.
    if (splitWords(step).empty()) continue;
    const std::size_t open = step.find('(');
    const auto name = splitWords(step.substr(0, open));
    if (open == step.npos || name.size() != 1)
      throw Error(fmt::format("'{}' is no transform", text));
    // Multiplying on the right makes the step written last act first, as in SVG.
    matrix = matrix * transformStep(name.front(), parseNumbers(step.substr(open + 1)));
  }
  return matrix;
}

}  // namespace rt

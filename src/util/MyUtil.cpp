/*
 * Parses delimited text into tables addressed by index, and adapts the runtime, Str and Random for
 * number texts, bitmaps and links. The parsers share one path: trim, split, then placedFrom, which
 * cuts at the first empty piece and shifts the rest. The link openers all end in webOpen. Those
 * that name the app's server read Main, as setShare does, so the entry object has to be registered
 * before they run.
 */
#include "util/MyUtil.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/Main.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Host.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Url.h"
#include "services/SysUtil.h"
#include "util/Color.h"
#include "util/Random.h"
#include "util/Str.h"

namespace {

// Places the pieces from index `pos` on, up to the first empty one.
std::vector<std::string> placedFrom(int pos, std::vector<std::string> pieces) {
  // Cutting has to come before shifting, or the inserted blanks would themselves be the first
  // empty piece. The pieces a, b, "", c with `pos` 1 become "", a, b. When nothing is left no
  // blanks are added, so an empty text gives an empty result.
  pieces.erase(std::ranges::find(pieces, ""), pieces.end());
  if (!pieces.empty()) pieces.insert(pieces.begin(), std::max(pos, 0), "");
  return pieces;
}

const Main& app() { return *Main::getInstance(); }

std::string onServer(std::string_view path) { return ("https://" + app().domain).append(path); }

std::string appId() { return std::to_string(app().appID); }

}  // namespace

MyUtil::Table MyUtil::textFieldToArrayArray(std::string_view text, std::string_view kugiri,
                                            int pos1, int pos2) {
  Table table;
  // With `pos1` 1, row 0 comes from an inserted blank and has no cells at all; the data starts at
  // row 1. An inner line of mere spaces is not yet empty here, so it gives an empty row and does
  // not end the table.
  for (const std::string& line :
       placedFrom(pos1, Str::split(Str::normalizeCRLF(Str::trim(text)), "\n"))) {
    // Str::trim also takes "|" off both ends, so with that as `kugiri` the outer empty cells are
    // gone before the split.
    table.push_back(placedFrom(pos2, Str::split(Str::trim(line), kugiri)));
  }
  return table;
}

MyUtil::Table MyUtil::textFieldToArrayArray(const rt::TextField& field, std::string_view kugiri,
                                            int pos1, int pos2) {
  return textFieldToArrayArray(field.text(), kugiri, pos1, pos2);
}

MyUtil::Row MyUtil::textFieldToArray(const rt::TextField& field, std::string_view kugiri, int pos) {
  Row pieces = Str::split(Str::trim(field.text()), kugiri);
  // For "a,,b" split at the comma, 0 gives a, "", b, while 1 gives "", a.
  return pos == 0 ? pieces : placedFrom(pos, std::move(pieces));
}

int MyUtil::xGetRandom(int nMin, int nMax) { return Random::range(nMin, nMax); }

void MyUtil::meidoChange(rt::DisplayObject& clip, double lightness) {
  clip.setColorTransform(
      Color::tint(lightness < 0 ? Color::BLACK : Color::WHITE, std::abs(lightness)));
}

rt::Point MyUtil::getGlobalPoint(const rt::DisplayObject& object) {
  return object.localToStage({});
}

rt::BitmapData::Ptr MyUtil::createReSizeBitmapData(const rt::BitmapData::Ptr& bitmap,
                                                   double scale) {
  if (!bitmap) return nullptr;
  return rt::BitmapData::drawn(
      *rt::make<rt::Bitmap>(bitmap), static_cast<int>(bitmap->width() * scale),
      static_cast<int>(bitmap->height() * scale), rt::Matrix::scaling(scale, scale));
}

rt::BitmapData::Ptr MyUtil::movieClipToBitmapData(const rt::DisplayObject& clip, double posX,
                                                  double posY, double width, double height,
                                                  double scale) {
  const auto onClear = rt::BitmapData::drawn(
      clip, static_cast<int>(width * scale), static_cast<int>(height * scale),
      rt::Matrix::scaling(scale, scale) * rt::Matrix::translation(-posX, -posY));
  // Premultiplied pixels already have the colour that they would show on black.
  std::vector<rt::Argb> pixels = onClear->pixels();
  // Half-transparent white, 0x80808080, becomes the opaque grey 0xFF808080.
  for (rt::Argb& pixel : pixels) pixel |= 0xFF000000;
  return rt::BitmapData::fromPixels(onClear->width(), onClear->height(), std::move(pixels));
}

bool MyUtil::checkJP() { return rt::Runtime::current().host().device().language == "ja"; }

std::string MyUtil::trim(std::string_view text) {
  constexpr std::string_view TRIMMED = " \n\r";
  // In a text of blanks only, the search finds nothing and the min makes that the whole length. On
  // the next line npos + 1 wraps to 0, which gives an empty result.
  text.remove_prefix(std::min(text.find_first_not_of(TRIMMED), text.size()));
  return std::string(text.substr(0, text.find_last_not_of(TRIMMED) + 1));
}

std::string MyUtil::formatZero(double n, int keta) {
  constexpr int MOST_ZEROS = 25;
  const std::string text = Str::repeat("0", MOST_ZEROS) + Str::numberText(std::abs(n));
  const int integerLength = static_cast<int>(std::min(text.find('.'), text.size()));
  // The zeros in front give the cut enough to take: 3.5 with 2 starts two places before the point
  // and gives "03.5", and 123 gives "23". The clamp keeps the start inside the text, so 7 with 40
  // gives only 26 digits.
  return std::string(n < 0 ? "-" : "")
      .append(text, integerLength - std::clamp(keta, 0, integerLength));
}

std::string MyUtil::numberFormat(double number) { return Str::numberFormat(number); }

std::string MyUtil::numberFormatJP(double number) {
  constexpr int GROUP = 4;
  // The double nearest to 9999999999999999 is 1e16, so both arrive as the same number and are
  // written as sixteen nines.
  std::string text = number == 1e16 ? "9999999999999999" : Str::numberText(number);
  // Marks go between the digits of the integer part only.
  const int firstDigit = number < 0 ? 1 : 0;
  int place = static_cast<int>(std::min(text.find_first_not_of("-0123456789"), text.size()));
  for (const auto* mark : {"万", "億", "兆", "京", "垓"}) {
    // Working from the right keeps the places still to come valid, although each mark is several
    // bytes long. 123456789 gets 万 at 5 and then 億 at 1: "1億2345万6789".
    place -= GROUP;
    if (place > firstDigit) text.insert(place, mark);
  }
  return text;
}

std::string MyUtil::Han2Zen(std::string_view text) {
  std::string result;
  for (const char byte : text) {
    const std::string character{byte};
    // The bytes of a multi-byte character never fall in this range, so they are copied singly and
    // join up again.
    result += byte >= '0' && byte <= '9' ? Str::halfToFull(character) : character;
  }
  return result;
}

std::array<std::string, 3> MyUtil::secToArray(int seconds) {
  seconds = std::max(seconds, 0);
  // Hours are not wrapped at 24: 90061 seconds give "25", "01", "01".
  const int hours = seconds / 3600;
  return {Str::zeroPadding(hours, 2), Str::zeroPadding(seconds / 60 % 60, 2),
          Str::zeroPadding(seconds % 60, 2)};
}

std::int64_t MyUtil::getElapsedTime(std::int64_t prevTime) {
  return prevTime < 0 ? 0 : std::max<std::int64_t>(rt::epochMilliseconds() - prevTime, 0);
}

void MyUtil::webOpen(std::string_view url) { SysUtil::openUrl(url); }

void MyUtil::_review() { webOpen(onServer("/api_v1/review.php?app_id=") + appId()); }

void MyUtil::_line(std::string_view text) {
  const std::string message =
      app().appName + "\n" + std::string(text) + "\nアプリ→" + onServer("/qv-") + app().appPrefix;
  webOpen(onServer("/api_v1/line_ver2.php?in_msg=") + rt::percentEncode(message));
}

void MyUtil::_fb(std::string_view message) {
  webOpen(onServer("/api_v1/fb.php?app_id=") + appId() +
          "&fb_ins=1&in_msg=" + rt::percentEncode(message));
}

void MyUtil::_line_friend() { webOpen(onServer("/qv-friend?") + appId() + "-banner"); }

void MyUtil::_line_kidou() { webOpen("line://nv/chat"); }

void MyUtil::_tw_kidou() { webOpen("twitter://post?message="); }

void MyUtil::_fb_kidou() { webOpen("fb://messaging"); }

void MyUtil::_insta_kidou() { webOpen("instagram://app"); }

void MyUtil::setShare(rt::TextField& field, std::string_view text) {
  std::string message = app().appName + "\n";
  if (!text.empty()) message.append(text).append("\n");
  field.setText(message + "アプリ→" + onServer("/") + app().scheme + "\n");
}

void MyUtil::copyShare(const rt::TextField& field) {
  rt::Runtime::current().host().setClipboard(Str::normalizeCRLF(field.text()));
}

/*
 * Offers stateless helpers that switch pointer input, step and tint clips, draw clips into
 * bitmaps, store numbered pictures, draw sectors and format numbers. Several just pass the call on
 * to McUtil, MyUtil or Random. The two picture methods share pictureFile() for the name, and flush
 * main.so after a successful write or a deletion.
 */
#include "framework/display/Tutility.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Main.h"
#include "framework/display/McUtil.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/TextField.h"
#include "save/BaseSharedObject.h"
#include "save/MyFile.h"
#include "util/Color.h"
#include "util/MyUtil.h"
#include "util/Random.h"
#include "util/Str.h"

namespace {

// The longest piece of arc drawn as one quadratic curve. Longer pieces would stray further from
// the true circle.
constexpr double ARC_PIECE_DEGREES = 2;

// Saving and deleting must agree on this name: a prefix of "app" and number 3 give "app_3.png".
MyFile pictureFile(const Main& main, int n) {
  return MyFile(main.appPrefix + "_" + std::to_string(n) + ".png");
}

}  // namespace

void Tutility::toEnabled(rt::DisplayObject& object, bool enabled) {
  object.setPointerEnabled(enabled);
  if (auto* container = dynamic_cast<rt::Sprite*>(&object)) container->setPointerChildren(enabled);
}

void Tutility::mcExceptAllMouseEnaChildFalse(
    rt::Sprite& clip, const std::vector<const rt::DisplayObject*>& exceptions) {
  // Only direct children are visited, and those that are neither clips nor text fields keep their
  // switches.
  for (const auto& child : clip.children()) {
    if (auto* inner = dynamic_cast<rt::MovieClip*>(child.get())) {
      inner->setPointerChildren(false);
      // An excepted clip keeps its own switch as it was; nothing here turns it on.
      if (std::ranges::count(exceptions, child.get()) == 0) inner->setPointerEnabled(false);
    } else if (dynamic_cast<rt::TextField*>(child.get())) {
      // The exceptions aren't consulted for text fields, so listing one has no effect.
      child->setPointerEnabled(false);
    }
  }
}

void Tutility::_playAllClips(rt::Sprite& container) { McUtil::playAllClips(container); }

void Tutility::_stopAllClips(rt::Sprite& container) { McUtil::stopAllClips(container); }

void Tutility::mcNextFrame(rt::MovieClip& clip) {
  // Frames count from 1. In a clip of 10, frame 3 gives 3 % 10 + 1 = 4, and frame 10 gives 0 + 1 =
  // 1.
  clip.gotoAndStop(clip.currentFrame() % clip.totalFrames() + 1);
}

rt::BitmapData::Ptr Tutility::mcToBitmapData(const rt::DisplayObject& clip, double x, double y,
                                             double width, double height, double scale) {
  // The size is cut to whole pixels, so a width of 33 at a scale of 0.5 gives 16. The shift by
  // (-x, -y) brings the region's corner to the bitmap's origin.
  return rt::BitmapData::drawn(clip, static_cast<int>(width * scale),
                               static_cast<int>(height * scale),
                               rt::Matrix::scaling(scale, scale) * rt::Matrix::translation(-x, -y));
}

rt::BitmapData::Ptr Tutility::bitmapDataResize(const rt::BitmapData::Ptr& bitmap, double scale) {
  return MyUtil::createReSizeBitmapData(bitmap, scale);
}

bool Tutility::bitmapDataSave(Main& main, const rt::BitmapData& bitmap, int n) {
  // The list never names a picture that is not there.
  if (n < 0 || !pictureFile(main, n).write_new(bitmap.encodePng())) return false;
  main.so->data.edit("stageBitmapDataNo").set(n, n);
  main.so->flush();
  return true;
}

void Tutility::bitmapDataDelete(Main& main, int n) {
  const MyFile file = pictureFile(main, n);
  if (!file.exists()) return;
  file._delete();
  if (main.so->data.has("album_maisu")) main.so->data.edit("album_maisu").removeAt(n);
  main.so->flush();
}

void Tutility::ougiCircle(rt::Sprite& clip, double centreX, double centreY, double radius,
                          double startAngle, double sweep, Line line, Fill fill) {
  const rt::Point centre{centreX, centreY};
  // `along` runs clockwise on the tangent at that angle.
  const auto rim = [&](double angle, double along = 0) {
    return centre + rt::Matrix::rotation(angle).map(rt::Point{radius, along});
  };

  rt::Graphics& pen = clip.graphics();
  double angle = startAngle;
  const auto drawPiece = [&](double degrees) {
    angle += degrees;
    // Half the piece in radians, hence 360 and not 180. The tangents at both ends of an arc meet
    // at radius * tan(half) from either end, and that point, measured back from the new end, is
    // the curve's control point.
    const double halfRadians = degrees * std::numbers::pi / 360;
    pen.curveTo(rim(angle, -radius * std::tan(halfRadians)), rim(angle));
  };

  pen.clear();
  pen.lineStyle(line.thickness, line.color);
  pen.beginFill(fill.color, fill.alpha);
  pen.moveTo(centre);
  // The first edge, from the centre to the start of the arc. The pieces then continue from the
  // pen's position, so their order matters.
  pen.lineTo(rim(angle));
  if (sweep <= ARC_PIECE_DEGREES) {
    drawPiece(sweep);
  } else {
    // The odd piece goes first and full ones follow: a sweep of 5 is drawn as 1, 2 and 2 degrees.
    // An even sweep has no rest, and an empty piece is skipped.
    if (const double rest = std::fmod(sweep, ARC_PIECE_DEGREES); rest != 0) drawPiece(rest);
    const int wholePieces = static_cast<int>(sweep / ARC_PIECE_DEGREES);
    for (int piece = 0; piece < wholePieces; ++piece) drawPiece(ARC_PIECE_DEGREES);
  }
  pen.lineTo(centre);
  pen.endFill();
}

void Tutility::changeColor(rt::DisplayObject& clip, std::string_view colorCode, double lightness) {
  clip.setColorTransform(Color::tint(Str::colorToUint(colorCode), lightness));
}

int Tutility::getRandom(int min, int max) { return Random::range(min, max); }

std::string Tutility::getCommaString(int number) {
  std::string lowerGroups;
  int rest = number;
  // Each round splits off the lowest three digits. For 1234567 the first leaves ",567" and 1234,
  // the second ",234,567" and 1, and the third stops, giving "1,234,567". The padding keeps the
  // zeros of 1005 as "1,005".
  for (const int size : KUGIRI) {
    if (number < size) break;
    lowerGroups = "," + Str::zeroPadding(rest % 1000, 3) + lowerGroups;
    rest = number / size;
  }
  return std::to_string(rest) + lowerGroups;
}

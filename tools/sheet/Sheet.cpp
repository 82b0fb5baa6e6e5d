/*
 * Turns an order into a single picture, or into a list of the names it matches. Painter resolves
 * each subject to clips or bitmaps, poses the clips frame by frame and captures every pose as a
 * cell. arrange then sets the cells in rows on a page and renders that page. cellOf and arrange
 * also work without a Painter, for callers that pose their own objects. Unmatched patterns and
 * oversized pictures end in an rt::Error.
 */
#include "sheet/Sheet.h"

#include <fmt/format.h>
#include <fnmatch.h>
#include <string.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <ranges>

#include "runtime/art/Library.h"
#include "runtime/core/Error.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Files.h"

namespace sheet {
namespace {

using Entry = rt::Library::Entry;

constexpr double GUTTER = 12;
constexpr double CAPTION_SIZE = 13;
constexpr double GLOW_ROOM = 24;  // Glows and strokes reach beyond a clip's bounds.
constexpr double LARGEST_SIDE = 16384;

// Splits at the first separator only: "a=b=c" cut at '=' gives "a" and "b=c". Without a separator
// the second part is empty.
std::pair<std::string, std::string> cut(std::string_view text, char separator) {
  const auto at = text.find(separator);
  return {std::string(text.substr(0, at)), std::string(at == text.npos ? "" : text.substr(at + 1))};
}

// The whole text has to be a number of at least 1. "0", "12a", an empty text and a number too
// large for an int all give nothing, and callers then treat the text as a label or use a default.
std::optional<int> toNumber(std::string_view text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  if (error != std::errc{} || end != text.end() || number < 1) return std::nullopt;
  return number;
}

bool matches(const std::string& pattern, const std::string& name) {
  return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

// "1,12,24-96/8" has single frames, and ranges with a step. Anything else is taken for a label.
std::vector<std::string> expandFrames(std::string_view text) {
  std::vector<std::string> frames;
  for (const auto part : std::views::split(text, ',')) {
    const std::string item(part.begin(), part.end());
    // The stride comes off before the range is split: "24-96/8" becomes "24-96" and "8", then 24,
    // 32 and so on up to 96.
    const auto [range, stride] = cut(item, '/');
    const auto [from, to] = cut(range, '-');
    const auto first = toNumber(from), last = toNumber(to);
    // A single number such as "12" also leaves here, as it has no second half. pose tells numbers
    // from labels later.
    if (!first || !last) {
      frames.push_back(item);
      continue;
    }
    // A missing or unreadable stride counts as 1, and toNumber refuses 0, so the loop moves on
    // each time. A range that runs backwards adds no frames.
    for (int frame = *first; frame <= *last; frame += toNumber(stride).value_or(1)) {
      frames.push_back(std::to_string(frame));
    }
  }
  return frames;
}

int frameOf(const rt::MovieClip& clip, const std::string& frame) {
  const auto number = toNumber(frame);
  return number ? *number : clip.frameOf(frame);
}

rt::Library openLibrary(const Order& order) {
  std::vector<std::filesystem::path> folders{rt::files::shippedAssets() / "art"};
  folders.insert(folders.end(), order.artFolders.begin(), order.artFolders.end());
  return rt::Library(folders);
}

std::vector<Entry> entriesMatching(rt::Library& library, const std::string& pattern) {
  std::vector<Entry> entries = library.entries();
  std::erase_if(entries, [&](const Entry& entry) { return !matches(pattern, entry.name); });
  if (entries.empty()) throw rt::Error("nothing in the library matches " + pattern);
  // Compares runs of digits by value, so that a name ending in 2 comes before one ending in 10.
  std::ranges::sort(entries, [](const Entry& a, const Entry& b) {
    return strverscmp(a.name.c_str(), b.name.c_str()) < 0;
  });
  return entries;
}

// Good for one call of paint, which moves the cells out. It keeps a reference to the order, which
// must outlive it.
class Painter {
 public:
  explicit Painter(const Order& order) : order_(order), library_(openLibrary(order)) {}

  std::vector<Cell> paint() {
    for (const std::string& subject : order_.subjects) {
      const auto [name, ownFrames] = cut(subject, '@');
      const std::string& frames = ownFrames.empty() ? order_.frames : ownFrames;
      // A name without wildcards is looked up directly: as a clip first, and as a bitmap if there
      // is no such clip.
      if (name.find_first_of("*?[") == name.npos) {
        isClip(name) ? paintClip(name, frames) : paintBitmap(name);
        continue;
      }
      for (const Entry& entry : entriesMatching(library_, name)) {
        entry.kind == Entry::Kind::Clip ? paintClip(entry.name, frames) : paintBitmap(entry.name);
      }
    }
    // Checked only after the last subject, since a child pattern may fit some of the clips and not
    // others. It is an error only if it matched in none.
    for (const auto& [pattern, found] : childPatterns_) {
      if (!found) throw rt::Error("no clip on the sheet has a child " + pattern);
    }
    return std::move(cells_);
  }

 private:
  bool isClip(const std::string& name) {
    try {
      return library_.clip(name) != nullptr;
    } catch (const rt::UnknownAsset&) {
      return false;
    }
  }

  void paintBitmap(const std::string& name) {
    const auto bitmap = rt::make<rt::Bitmap>(library_.bitmap(name));
    addCell(name, *bitmap, bitmap->localBounds());
  }

  // The cells of one clip share an area, so that its motion can be followed from one to the next.
  void paintClip(const std::string& name, const std::string& frameList) {
    const std::vector<std::string> frames = expandFrames(frameList);
    rt::Rect area;
    if (!order_.area) {
      // Each frame is posed once here to measure it and again below to draw it. An area given in
      // the order skips the measuring and is used without the extra margin.
      for (const std::string& frame : frames) area = area.united(pose(name, frame)->localBounds());
    }
    for (const std::string& frame : frames) {
      addCell(frameList == "1" ? name : name + " @" + frame, *pose(name, frame),
              order_.area.value_or(area.inflated(GLOW_ROOM)));
    }
  }

  // Frame N is what shows N - 1 frames after the clip was built, but the clip itself is driven
  // through its own stops. A label is a plain jump.
  rt::Ref<rt::MovieClip> pose(const std::string& name, const std::string& frame) {
    // Built anew for each frame, so nothing carries over from the cell before. The played and held
    // jumps are sent before any advance, so they reach only children present at the start. A child
    // matched by both ends up stopped.
    auto clip = rt::makeClip(name);
    for (const std::string& order : order_.played) send(*clip, order, &rt::MovieClip::gotoAndPlay);
    for (const std::string& order : order_.held) send(*clip, order, &rt::MovieClip::gotoAndStop);
    const auto number = toNumber(frame);
    if (!number) clip->gotoAndStop(frame);
    // Frame 3 takes two advances. A label gives no number, so the loop is skipped.
    for (int next = 2; next <= number.value_or(1); ++next) {
      const rt::DispatchScope scope;
      rt::MovieClip::advanceAll();
      // Pushes the clip on where it has stopped or jumped elsewhere. Past its last frame it is
      // left alone while time goes on: frame 15 of a 10-frame clip adds five such advances.
      if (next <= clip->totalFrames() && clip->currentFrame() != next) clip->gotoAndPlay(next);
    }
    // Done after the advances, so that children which appear only by this frame are found. Hiding
    // comes first, so a broad hide can be followed by showing a few of the same children.
    for (const std::string& child : order_.hidden) {
      for (rt::DisplayObject* object : childrenMatching(*clip, child)) object->hide();
    }
    for (const std::string& child : order_.shown) {
      for (rt::DisplayObject* object : childrenMatching(*clip, child)) object->show();
    }
    return clip;
  }

  // An order is "child=frame", where the frame may be a label, looked up in each matching clip, or
  // be left out for frame 1. Matching children that aren't clips are passed over.
  void send(rt::MovieClip& root, const std::string& order, void (rt::MovieClip::*jump)(int)) {
    const auto [child, frame] = cut(order, '=');
    for (rt::DisplayObject* object : childrenMatching(root, child)) {
      if (auto* clip = dynamic_cast<rt::MovieClip*>(object)) {
        (clip->*jump)(frame.empty() ? 1 : frameOf(*clip, frame));
      }
    }
  }

  // A pattern is tried on each descendant's own name and on its dotted path.
  std::vector<rt::DisplayObject*> childrenMatching(const rt::Sprite& root,
                                                   const std::string& pattern) {
    std::vector<rt::DisplayObject*> found;
    const auto search = [&](auto& self, const rt::Sprite& parent, const std::string& path) -> void {
      for (const auto& child : parent.children()) {
        const std::string& name = child->name();
        // Wildcards apply to the child's own name only. A dotted path has to be equal in full.
        if (!name.empty() && (matches(pattern, name) || pattern == path + name)) {
          found.push_back(child.get());
        }
        if (const rt::Sprite* sprite = child->asSprite()) {
          // An unnamed sprite adds nothing to the path, so its children are addressed as if they
          // sat directly in the nearest named ancestor.
          self(self, *sprite, name.empty() ? path : path + name + ".");
        }
      }
    };
    search(search, root, "");
    // Records the pattern even when nothing matched, for the check at the end of paint. A later
    // miss doesn't undo an earlier match.
    childPatterns_[pattern] |= !found.empty();
    return found;
  }

  void addCell(std::string caption, const rt::DisplayObject& object, const rt::Rect& area) {
    cells_.push_back(cellOf(std::move(caption), object, area, order_.scale));
  }

  const Order& order_;
  rt::Library library_;
  std::vector<Cell> cells_;
  std::map<std::string, bool> childPatterns_;  // Whether each has matched anything.
};

rt::Ref<rt::TextField> makeCaption(const std::string& text, double width, rt::Argb background) {
  // Green alone stands for brightness: 0xFA in fffaf0 calls for dark text, 0x1F in 241f44 for
  // light. A transparent background of 0 counts as dark.
  const bool onLight = (background >> 8 & 0xFF) > 0x90;
  auto caption = rt::make<rt::TextField>(
      rt::TextFormat{.size = CAPTION_SIZE, .color = onLight ? 0x3A2F55u : 0xF6E7C1u});
  caption->setText(text);
  // Long captions are squeezed to the width, and short ones are never stretched: 260 in a width of
  // 130 gives 0.5.
  caption->setScaleX(std::min(1.0, width / caption->textWidth()));
  return caption;
}

}  // namespace

Cell cellOf(std::string caption, const rt::DisplayObject& object, const rt::Rect& area,
            double scale) {
  const auto scaling = rt::Matrix::scaling(scale, scale);
  // The box is in scaled pixels, rounded outwards so that no edge is cut off. That is why the
  // matrix below scales first and then moves the box's corner to the origin.
  const rt::Rect box = scaling.map(area).roundedOut();
  if (std::max(box.width, box.height) > LARGEST_SIDE) throw rt::Error(caption + " is too large");
  const auto drawn =
      rt::BitmapData::drawn(object, static_cast<int>(box.width), static_cast<int>(box.height),
                            rt::Matrix::translation(-box.x, -box.y) * scaling);
  return {std::move(caption),
          rt::BitmapData::fromPixels(drawn->width(), drawn->height(), drawn->pixels())};
}

rt::BitmapData::Ptr draw(const Order& order) { return arrange(Painter(order).paint(), order); }

rt::BitmapData::Ptr arrange(const std::vector<Cell>& cells, const Order& order) {
  const auto count = static_cast<int>(cells.size());
  // Eleven cells give four columns. With no cells this is 0, but the loop that divides by it
  // doesn't run.
  const int columns =
      order.columns > 0 ? order.columns : static_cast<int>(std::ceil(std::sqrt(count)));
  const double captionHeight = order.captions ? 22 : 0;
  const double narrowest = order.captions ? 130 : 0;

  const auto page = rt::make<rt::Sprite>();
  // The pen is the top left corner of the next cell. The extent is the furthest right and bottom
  // reached so far, gutter included, so a new row starts below the tallest cell above it.
  rt::Point pen{GUTTER, GUTTER};
  rt::Point extent;
  for (int i = 0; i < count; ++i) {
    if (i > 0 && i % columns == 0) pen = {GUTTER, extent.y};
    const auto& [caption, picture] = cells[i];
    const double width = std::max<double>(picture->width(), narrowest);
    if (order.captions)
      page->addChild(makeCaption(caption, width, order.background)).setPosition(pen);
    page->addChild(rt::make<rt::Bitmap>(picture)).setPosition({pen.x, pen.y + captionHeight});
    pen.x += width + GUTTER;
    extent = {std::max(extent.x, pen.x),
              std::max(extent.y, pen.y + captionHeight + picture->height() + GUTTER)};
  }
  if (count == 0) throw rt::Error("there is nothing to draw");
  if (std::max(extent.x, extent.y) > LARGEST_SIDE) {
    throw rt::Error("the sheet would be too large; lower --scale or change --columns");
  }

  // The fill waits until the layout has settled the page's size. The top byte of the background is
  // its opacity: 0xFF gives 1, and 0 leaves the page transparent.
  page->graphics().beginFill(order.background & 0xFFFFFF, (order.background >> 24) / 255.0);
  page->graphics().drawRect({0, 0, extent.x, extent.y});
  page->graphics().endFill();
  return rt::BitmapData::drawn(*page, static_cast<int>(extent.x), static_cast<int>(extent.y));
}

std::string list(const Order& order) {
  rt::Library library = openLibrary(order);
  std::string lines;
  for (const std::string& pattern : order.subjects) {
    // A pattern that matches nothing throws here too, and a name matched by two patterns is listed
    // twice.
    for (const Entry& entry : entriesMatching(library, pattern)) {
      lines += fmt::format("{:6}  {:40}  {}\n", entry.kind == Entry::Kind::Clip ? "clip" : "bitmap",
                           entry.name, entry.file);
    }
  }
  return lines;
}

}  // namespace sheet

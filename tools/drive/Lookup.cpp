/*
 * Resolves dotted names to display objects, picks a point at which to touch an object, and prints
 * a tree as indented text. A name part matches an object's own name or its class, in breadth-first
 * order, and each further part is sought beneath the match of the part before; where that fails,
 * the search goes on with the next match. Lookup and printout share classOf, so a class that the
 * tree shows is one that a lookup accepts.
 */
#include "drive/Lookup.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace drive {
namespace {

// Only a plain MovieClip goes by its symbol name. An object of a subclass goes by its C++ class,
// even if it has a symbol name as well.
std::string_view classOf(const rt::DisplayObject& object) {
  const auto* clip = dynamic_cast<const rt::MovieClip*>(&object);
  const bool knownByArt = typeid(object) == typeid(rt::MovieClip) && !clip->symbolName().empty();
  return knownByArt ? clip->symbolName() : rt::className(typeid(object));
}

std::vector<rt::DisplayObject*> breadthFirst(rt::DisplayObject& root) {
  std::vector<rt::DisplayObject*> objects{&root};
  // The list is its own queue and grows during the walk. It has to be indexed, because push_back
  // can invalidate iterators.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (const rt::Sprite* sprite = objects[i]->asSprite()) {
      for (const auto& child : sprite->children()) objects.push_back(child.get());
    }
  }
  return objects;
}

enum class Root { Counts, Skipped };

// Splits the path at its first dot: for "box.lid.knob" it finds a "box" and then seeks "lid.knob"
// beneath it. A path that is empty or starts with a dot finds nothing.
rt::DisplayObject* follow(rt::DisplayObject& root, Root rule, std::string_view path, Among among) {
  const auto dot = path.find('.');
  const std::string_view name = path.substr(0, dot);
  if (name.empty()) return nullptr;
  for (rt::DisplayObject* object : breadthFirst(root)) {
    // In the search for a later part, the parent is not a candidate, so "lid.lid" cannot match one
    // object twice here.
    if (object == &root && rule == Root::Skipped) continue;
    if (object->name() != name && classOf(*object) != name) continue;
    if (dot == path.npos) {
      // A hidden match does not end the search, since a namesake further on may be shown.
      if (among == Among::All || object->shown()) return object;
      continue;
    }
    // A direct child is meant even when it is hidden and has a namesake further down that is not.
    const std::string_view rest = path.substr(dot + 1);
    const auto* clip = dynamic_cast<const rt::MovieClip*>(object);
    rt::DisplayObject* found = clip ? clip->findChild(rest) : nullptr;
    if (!found) found = follow(*object, Root::Skipped, rest, among);
    // Only the object at the end of the path has to be shown. The ones on the way are not asked.
    if (found && (among == Among::All || found->shown())) return found;
  }
  return nullptr;
}

// Tests the point itself and eight more around it, `margin` away (the diagonal ones 0.99 of that).
// A margin of 0 comes down to the point alone.
bool coversAround(const rt::DisplayObject& object, rt::Point point, double margin) {
  constexpr std::array<rt::Point, 9> DIRECTIONS{
      {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {.7, .7}, {-.7, .7}, {.7, -.7}, {-.7, -.7}}};
  return std::ranges::all_of(
      DIRECTIONS, [&](rt::Point way) { return object.hitTestShape(point + way * margin); });
}

void describe(const rt::DisplayObject& object, int depth, std::string& lines) {
  const auto* clip = dynamic_cast<const rt::MovieClip*>(&object);
  const bool animated = clip && clip->totalFrames() > 1;
  // Nameless still art gets no line, but its children are visited all the same. Depth grows only
  // with a printed line, so they move up to the level that the art would have had. The root is
  // printed whatever it is.
  const bool plainArt = object.name().empty() && !animated && depth > 0 &&
                        (classOf(object) == "Shape" || classOf(object) == "MovieClip");
  if (!plainArt) {
    const rt::Rect bounds = object.stageBounds();
    lines += fmt::format("{:{}}{}{}<{}> {:.0f},{:.0f} {:.0f}x{:.0f}", "", 2 * depth++,
                         object.name(), object.name().empty() ? "" : " ", classOf(object), bounds.x,
                         bounds.y, bounds.width, bounds.height);
    if (animated) lines += fmt::format(" frame {}/{}", clip->currentFrame(), clip->totalFrames());
    if (object.alpha() != 1) lines += fmt::format(" alpha {:.2g}", object.alpha());
    if (object.rotation() != 0) lines += fmt::format(" rotation {:.4g}", object.rotation());
    if (const auto* field = dynamic_cast<const rt::TextField*>(&object)) {
      lines += fmt::format(" \"{}\"", onOneLine(field->text()));
    }
    lines += '\n';
  }
  if (const rt::Sprite* sprite = object.asSprite()) {
    for (const auto& child : sprite->children()) {
      if (child->visible() && child->present()) describe(*child, depth, lines);
    }
  }
}

}  // namespace

rt::DisplayObject* findByName(rt::Sprite& root, std::string_view name, Among among) {
  return follow(root, Root::Counts, name, among);
}

std::optional<rt::Point> aimAt(const rt::DisplayObject& object) {
  const rt::Rect bounds = object.stageBounds();
  if (bounds.empty()) return std::nullopt;
  const rt::Point centre = bounds.centre();
  if (coversAround(object, centre, 1)) return centre;

  // Samples lie in the middle of their cells: across a width of 96 they are 1, 3, 5 and so on up
  // to 95 from the left edge.
  constexpr int GRID = 48;
  std::vector<rt::Point> points;
  for (int row = 0; row < GRID; ++row) {
    for (int column = 0; column < GRID; ++column) {
      points.push_back({bounds.x + bounds.width * (column + 0.5) / GRID,
                        bounds.y + bounds.height * (row + 0.5) / GRID});
    }
  }
  std::erase_if(points, [&](rt::Point point) { return !object.hitTestShape(point); });
  // With the nearest points first, each pass below can return the first one that fits.
  std::ranges::stable_sort(points, {}, [&](rt::Point point) { return distance(point, centre); });
  // Room around the point counts for more than nearness: a point with 12 clear on every side beats
  // a nearer one with only 6. The last pass takes the nearest point that hits at all.
  for (const double margin : {12, 6, 3, 0}) {
    for (const rt::Point point : points) {
      if (coversAround(object, point, margin)) return point;
    }
  }
  // Reached only when no sample hit the shape, as can happen with one thinner than the grid's
  // spacing.
  return centre;
}

std::string describeTree(const rt::DisplayObject& root) {
  std::string lines;
  describe(root, 0, lines);
  return lines;
}

std::string onOneLine(std::string_view text) {
  std::string line;
  for (const char c : text) line += c == '\n' || c == '\r' ? std::string("\\n") : std::string(1, c);
  return line;
}

}  // namespace drive

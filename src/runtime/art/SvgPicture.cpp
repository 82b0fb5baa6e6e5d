/*
 * Draws and measures pieces of SVG art with librsvg. Each fragment is first written out as a
 * complete document, which `Document` then parses and renders or measures. `SvgPicture` answers
 * for plain rectangles and circles by arithmetic, and otherwise measures or draws on demand and
 * keeps the results. `SymbolPicture` keeps no art and rebuilds its fragment from the current
 * library for each drawing. Direct calls report a fault at the fragment's first element, while the
 * closures for other threads carry finished text and answer with false or nothing.
 */
#include "runtime/art/SvgPicture.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "runtime/art/Words.h"
#include "runtime/render/Surface.h"

namespace rt {
namespace {

using Purpose = Fragment::Purpose;

// Cairo measures in 256ths of a pixel.
Rect tidied(const RsvgRectangle& rect) {
  // Hundredths hide the grid: 10.99609375, which is 11 less 1/256, becomes 11.
  const auto round = [](double value) { return std::round(value * 100) / 100; };
  return {round(rect.x), round(rect.y), round(rect.width), round(rect.height)};
}

// A document as librsvg has parsed it, on whatever thread. The matrix is written into the text,
// because librsvg sizes its layers wrongly under a turned context. What goes wrong is kept, and
// reported by the game's thread, which alone may say where in the art it lies.
class Document {
 public:
  Document(const std::string& text, int width, int height)
      : viewport_{0, 0, 1.0 * width, 1.0 * height},
        handle_(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(),
                                          &error_),
                &g_object_unref) {}
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  // `error_` belongs to this object, and clearing it does nothing while it is null.
  ~Document() { g_clear_error(&error_); }

  // Draws the rows from `top` down, and answers whether it could.
  bool draw(Surface& surface, int top = 0) {
    if (handle_) {
      // With `top` at 128, row 130 of the document lands on row 2 of the surface. The viewport
      // keeps the size of the whole document, so the scale does not change from band to band.
      rsvg_handle_render_document(handle_.get(), Pen(surface, Matrix::translation(0, -top)),
                                  &viewport_, &error_);
    }
    return worked();
  }

  // What is painted, and the geometry without its strokes.
  std::optional<std::pair<Rect, Rect>> measure() {
    RsvgRectangle ink{};
    RsvgRectangle geometry{};
    if (handle_) {
      // A null id stands for the whole document.
      rsvg_handle_get_geometry_for_layer(handle_.get(), nullptr, &viewport_, &ink, &geometry,
                                         &error_);
    }
    if (!worked()) return std::nullopt;
    return std::pair{tidied(ink), tidied(geometry)};
  }

  std::string failure() const { return error_ ? error_->message : "librsvg cannot read it"; }

 private:
  bool worked() const { return handle_ && !error_; }

  RsvgRectangle viewport_;
  // Must be declared before `handle_`, whose initialiser may store an error here. Members are
  // initialised in the order of declaration, so the other way round this null would wipe the error
  // out.
  GError* error_ = nullptr;
  std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle_;
};

void draw(const Fragment& fragment, Purpose purpose, Surface& surface, const Matrix& matrix) {
  Document document(fragment.document(purpose, matrix, surface.width(), surface.height()),
                    surface.width(), surface.height());
  // The fragment must have an element to blame, so callers keep empty fragments away from here.
  if (!document.draw(surface)) fragment.elements.front().fail(document.failure());
}

std::pair<Rect, Rect> measured(const Fragment& fragment, Purpose purpose) {
  Document document(fragment.document(purpose, {}, 1, 1), 1, 1);
  const auto measures = document.measure();
  // `fail` must not return, for the next line reads the measures.
  if (!measures) fragment.elements.front().fail(document.failure());
  return *measures;
}

// The document is written here, where the art may be read, and drawn wherever the painting runs,
// its text in the fonts of that thread. A fault is left for `draw` to report.
Picture::Painting drawing(const Fragment& fragment, Purpose purpose, const Matrix& matrix,
                          int width, int height) {
  // The closure owns the text and the sizes and parses a `Document` of its own on each call, so it
  // needs neither the fragment nor the library later on.
  return
      [text = fragment.document(purpose, matrix, width, height), width, height](
          Surface& surface, int top) { return Document(text, width, height).draw(surface, top); };
}

// How far past its geometry the element's filters may paint, which librsvg does not measure.
double filterReach(const Element& element, int depth = 0) {
  double reach = 0;
  if (const auto filter = urlIn(element.text("filter"))) {
    for (const Element& step : element.resolve(*filter).children()) {
      const auto spread =
          step.reading("stdDeviation", [&] { return parseNumbers(step.text("stdDeviation")); });
      // A blur is counted as three standard deviations, by the wider axis, and the steps add up: a
      // deviation of "2 4" and then a shift of dx 5, dy -3 reach 3 * 4 + 5 = 17.
      reach += 3 * (spread.empty() ? 0 : std::ranges::max(spread)) +
               std::max(std::abs(step.number("dx")), std::abs(step.number("dy")));
    }
  }
  // Ends the descent where a <use> leads back to itself.
  if (depth > 32) return reach;
  for (const Element& inner :
       element.is("use") ? std::vector{element.target()} : element.children()) {
    reach = std::max(reach, filterReach(inner, depth + 1));
  }
  return reach;
}

}  // namespace

// The core is what remains after taking the radius off each side, and a point is inside if it lies
// within the radius of the core. For 100 by 40 with radius 10 the core runs from (10, 10) to (90,
// 30): (2, 2) is 11.3 from its corner and outside, (4, 4) is 8.5 away and inside. A circle's core
// is its centre.
bool SvgPicture::Slab::contains(Point point) const {
  const Rect core = rect.inflated(-radius);
  // Unlike `std::clamp`, this stays defined if rounding puts the core's right edge a little before
  // its left.
  const Point nearest{std::min(std::max(point.x, core.x), core.right()),
                      std::min(std::max(point.y, core.y), core.bottom())};
  return rect.contains(point) && distance(point, nearest) <= radius;
}

SvgPicture::SvgPicture(Fragment fragment) : fragment_(std::move(fragment)) {
  onlySlabs_ = true;
  for (const Element& element : fragment_.elements) {
    const auto slab = slabOf(element);
    const std::string_view stroke = fragment_.inherited.with(element).text("stroke");
    // A stroked slab still goes in, as its inside is a sure hit. Its outline reaches further,
    // though, so a miss must be checked against the drawing.
    if (slab) slabs_.push_back(*slab);
    onlySlabs_ = onlySlabs_ && slab && (stroke.empty() || stroke == "none");
  }
  // Without strokes and filters, bounds and ink are the same. An empty fragment comes this way
  // too, so it is never handed to librsvg to be measured.
  if (onlySlabs_) {
    Rect area;
    for (const Slab& slab : slabs_) area = area.united(slab.rect);
    bounds_ = ink_ = fragment_.matrix.map(area);
  }
}

std::optional<SvgPicture::Slab> SvgPicture::slabOf(const Element& element) const {
  if (!element.is("rect") && !element.is("circle")) return std::nullopt;
  // In the Content role these attributes are the display object's business, so they do not spoil
  // the shape. Elsewhere they could move, cut or hide it.
  const bool asPlaced =
      fragment_.role == Fragment::Role::Content ||
      !(element.has("transform") || element.has("clip-path") || element.has("display"));
  // A slab has one radius for both directions, so a `ry` of its own rules it out.
  if (!asPlaced || element.has("data-glow") || element.has("filter") || element.has("ry") ||
      fragment_.inherited.with(element).text("fill") == "none") {
    return std::nullopt;
  }
  if (element.is("circle")) {
    const double radius = element.number("r");
    return Slab{Rect{element.number("cx"), element.number("cy"), 0, 0}.inflated(radius), radius};
  }
  const Rect rect{element.number("x"), element.number("y"), element.number("width"),
                  element.number("height")};
  // Keeps the core from turning inside out: `rx` 30 on a rectangle of 100 by 40 becomes 20.
  return Slab{rect, std::min({element.number("rx"), rect.width / 2, rect.height / 2})};
}

Rect SvgPicture::bounds() const {
  if (fragment_.glow) return {};
  // The second measure is the geometry without strokes; `ink` takes the first, with them.
  if (!bounds_) bounds_ = measured(fragment_, Purpose::Bounds).second;
  return *bounds_;
}

Rect SvgPicture::ink() const {
  if (!ink_) ink_ = measured(fragment_, Purpose::Ink).first.inflated(reach());
  return *ink_;
}

// Hands out the work of `ink` to be done elsewhere, or nothing if the ink is known. The text and
// the reach are taken now, because both read the art. The result comes back through `learnInk`;
// after a failure the ink stays unknown, so a later `ink` measures again and reports the fault.
Picture::Measuring SvgPicture::inkMeasuring() const {
  if (ink_) return {};
  return [text = fragment_.document(Purpose::Ink, {}, 1, 1),
          reach = reach()]() -> std::optional<Rect> {
    const auto measures = Document(text, 1, 1).measure();
    if (!measures) return std::nullopt;
    return measures->first.inflated(reach);
  };
}

void SvgPicture::learnInk(const Rect& ink) const { ink_ = ink; }

double SvgPicture::reach() const {
  double reach = 0;
  for (const Element& element : fragment_.elements) reach = std::max(reach, filterReach(element));
  return reach;
}

bool SvgPicture::covers(Point point) const {
  // Slabs lie in the fragment's own coordinates, the point outside its matrix. A matrix squashed
  // flat has no inverse, and its art covers nothing.
  const auto inverse = fragment_.matrix.inverted();
  if (!inverse || fragment_.glow) return false;
  if (std::ranges::any_of(slabs_,
                          [&](const Slab& slab) { return slab.contains(inverse->map(point)); })) {
    return true;
  }
  // Spares drawing a tile for points that the art cannot reach.
  if (onlySlabs_ || !ink().contains(point)) return false;

  // Rounding down matters left of zero: x = -3.5 gives column -1 and pixel -4 + 128 = 124, where
  // truncation would give column 0 and a negative pixel.
  const int column = static_cast<int>(std::floor(point.x / TILE_SIZE));
  const int row = static_cast<int>(std::floor(point.y / TILE_SIZE));
  const int x = static_cast<int>(std::floor(point.x)) - column * TILE_SIZE;
  const int y = static_cast<int>(std::floor(point.y)) - row * TILE_SIZE;
  return silhouetteTile(column, row)[y * TILE_SIZE + x];
}

const SvgPicture::Tile& SvgPicture::silhouetteTile(int column, int row) const {
  if (const auto known = tiles_.find({column, row}); known != tiles_.end()) return known->second;
  Surface surface(TILE_SIZE, TILE_SIZE);
  paintSilhouette(surface, Matrix::translation(-column * TILE_SIZE, -row * TILE_SIZE));
  // Entered only after the painting, which may throw; an entry made earlier would pass for a
  // finished, empty tile. References into a map survive later insertions, so the one returned
  // stays valid.
  Tile& tile = tiles_[{column, row}];
  for (int y = 0; y < TILE_SIZE; ++y) {
    const auto pixels = std::as_const(surface).row(y);
    // Alpha is the top byte of a cairo ARGB32 pixel, so a pixel counts from 128 of 255 upwards,
    // about half covered.
    for (int x = 0; x < TILE_SIZE; ++x) tile[y * TILE_SIZE + x] = pixels[x] >= 0x80000000;
  }
  return tile;
}

void SvgPicture::paint(Surface& surface, const Matrix& matrix) const {
  draw(fragment_, Purpose::Paint, surface, matrix);
}

void SvgPicture::paintSilhouette(Surface& surface, const Matrix& matrix) const {
  draw(fragment_, Purpose::Silhouette, surface, matrix);
}

Picture::Painting SvgPicture::painting(const Matrix& matrix, int width, int height,
                                       bool silhouette) const {
  return drawing(fragment_, silhouette ? Purpose::Silhouette : Purpose::Paint, matrix, width,
                 height);
}

SymbolPicture::SymbolPicture(const Element& symbol)
    : path_(symbol.file->path().string()), id_(symbol.text("id")), area_(symbol.symbolArea()) {
  // Brings out a broken reference when the bitmap is made, not at its first drawing.
  symbol.file->checkReferences();
}

// The library that is current at the time of drawing must hold `path_`. Its file may be parsed
// anew here if it was let go.
Fragment SymbolPicture::content() const {
  const auto file = Library::current().fileAt(path_);
  const Element symbol{file, file->byId(id_)};
  Fragment fragment{symbol.children(), Inheritance::above(symbol).with(symbol)};
  if (!fragment.elements.empty() && symbol.has("viewBox")) {
    const Rect view = parseRect(symbol.text("viewBox"));
    // The smaller ratio fits the whole view in and keeps its proportions. A view of 200 by 100 in
    // an area of 100 by 100 is scaled by 0.5 and centred, with 25 left free above and below.
    const double scale = std::min(area_.width / view.width, area_.height / view.height);
    fragment.matrix = Matrix::translation(area_.centre().x, area_.centre().y) *
                      Matrix::scaling(scale, scale) *
                      Matrix::translation(-view.centre().x, -view.centre().y);
  }
  return fragment;
}

// Whatever the art paints beyond the declared size is wiped off again.
void SymbolPicture::wipeBeyondArea(Surface& surface, const Matrix& matrix, const Rect& area) {
  Pen pen(surface);
  // Added before the transform, so it is the whole surface in pixels, while the second rectangle
  // is the area under the matrix. By the even-odd rule their overlap is left out of the fill, and
  // the rest is cleared.
  cairo_rectangle(pen, 0, 0, surface.width(), surface.height());
  pen.transform(matrix);
  cairo_rectangle(pen, 0, 0, area.width, area.height);
  cairo_set_fill_rule(pen, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_operator(pen, CAIRO_OPERATOR_CLEAR);
  cairo_fill(pen);
}

void SymbolPicture::paint(Surface& surface, const Matrix& matrix) const {
  const Fragment fragment = content();
  if (fragment.elements.empty()) return;
  draw(fragment, Purpose::Paint, surface, matrix);
  wipeBeyondArea(surface, matrix, area_);
}

Picture::Painting SymbolPicture::painting(const Matrix& matrix, int width, int height,
                                          bool silhouette) const {
  const Fragment fragment = content();
  if (silhouette || fragment.elements.empty()) return {};
  return [paint = drawing(fragment, Purpose::Paint, matrix, width, height), matrix, area = area_](
             Surface& surface, int top) {
    if (!paint(surface, top)) return false;
    // The area has to move up by the same `top` as the drawing, or a lower band would be wiped in
    // the wrong place.
    wipeBeyondArea(surface, Matrix::translation(0, -top) * matrix, area);
    return true;
  };
}

}  // namespace rt

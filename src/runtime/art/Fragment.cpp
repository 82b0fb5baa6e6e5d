/*
 * Writes a set of SVG elements as one document that stands alone. Writer walks the elements,
 * collecting what they refer to in definitions_, and the purpose decides whether the result is for
 * painting or only for shape and extent. For each element, write chooses between copying it,
 * cutting it by its mask and putting plain geometry in its place. Inheritance gathers the
 * attributes set by surrounding elements, which the document repeats on its outer group.
 */
#include "runtime/art/Fragment.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <utility>

#include "runtime/art/Timeline.h"

namespace rt {
namespace {

using Purpose = Fragment::Purpose;
using Names = std::set<std::string_view>;

const Names INHERITED{"clip-rule",
                      "color",
                      "dominant-baseline",
                      "fill",
                      "fill-opacity",
                      "fill-rule",
                      "font-family",
                      "font-size",
                      "font-style",
                      "font-weight",
                      "letter-spacing",
                      "paint-order",
                      "stroke",
                      "stroke-dasharray",
                      "stroke-dashoffset",
                      "stroke-linecap",
                      "stroke-linejoin",
                      "stroke-miterlimit",
                      "stroke-opacity",
                      "stroke-width",
                      "text-anchor",
                      "writing-mode"};
// These are dropped from an element written bare, whose display object applies them instead.
const Names OF_THE_OBJECT{"clip-path", "display", "opacity", "transform", "visibility"};
// These change how a shape looks rather than where its outline runs, so they are written only for
// painting.
const Names OF_THE_LOOK{"fill-opacity", "filter", "mask", "opacity", "stroke-opacity"};
const Names BASIC_SHAPES{"circle",  "ellipse",  "line", "path",
                         "polygon", "polyline", "rect", "text"};

constexpr int DEEPEST_NESTING = 200;

std::string matrixText(const Matrix& m) {
  return fmt::format("matrix({} {} {} {} {} {})", m.a, m.b, m.c, m.d, m.tx, m.ty);
}

// A still picture shows frame 1, so a part whose data-show leaves out frame 1 is missing from it.
bool existsOnFirstFrame(const Element& element) {
  return !element.has("data-show") || element.reading("data-show", [&] {
    return FrameSet::parse(element.text("data-show")).contains(1);
  });
}

// True if a sibling names this element in its data-mask; write then leaves it out as a picture,
// and writeMasked uses its outline.
bool servesAsMask(const Element& element) {
  return element.has("data-name") && element.node.parent().find_child_by_attribute(
                                         "data-mask", element.node.attribute("data-name").value());
}

// librsvg gives every element with `opacity` a layer as large as the whole picture. A shape that is
// only filled or only stroked looks the same with the opacity in its paint, at a fraction of the
// cost.
bool opacityFitsInPaint(const Element& element) {
  if (!element.has("opacity")) return false;
  const Element shape = element.is("use") ? element.target() : element;
  const auto either = [&](const char* name) {
    return shape.has(name) ? shape.text(name) : element.text(name);
  };
  // With both a fill and a stroke, the inner half of the stroke would let the fill show through,
  // which a layer prevents. An opacity already in the paint, or a second one on the target, would
  // have to be multiplied, so those cases keep the layer.
  return BASIC_SHAPES.contains(shape.node.name()) && either("fill-opacity").empty() &&
         either("stroke-opacity").empty() &&
         (shape.node == element.node || !shape.has("opacity")) &&
         (either("fill") == "none" || either("stroke").empty() || either("stroke") == "none");
}

class Writer {
 public:
  Writer(const Fragment& fragment, Purpose purpose) : fragment_(fragment), purpose_(purpose) {}

  std::string document(const Matrix& toPixels, int width, int height) {
    std::string body = "<g";
    put(body, "transform", matrixText(toPixels * fragment_.matrix));
    // The element that set the attribute comes along, because a url in its value is resolved from
    // there.
    for (const auto& [name, source] : fragment_.inherited.sources()) {
      putPresentation(body, source, name, fragment_.inherited.text(std::string(name).c_str()));
    }
    body += '>';
    for (const Element& element : fragment_.elements) {
      if (fragment_.role == Fragment::Role::Region) {
        writeGeometry(body, element, {});
      } else {
        write(body, element, {.bare = fragment_.role == Fragment::Role::Content});
      }
    }
    // Writing the body fills definitions_, so the document is put together only afterwards.
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" xml:lang="ja" )"
        R"(font-family="'M PLUS 2'"><defs>{}</defs>{}</g></svg>)",
        width, height, definitions_, body);
  }

 private:
  struct Manner {
    std::string_view id;
    bool bare = false;
  };

  static void putEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
      }
    }
  }

  static void put(std::string& out, std::string_view name, std::string_view value) {
    out.append(" ").append(name).append("=\"");
    putEscaped(out, value);
    out += '"';
  }

  bool measuring() const { return purpose_ == Purpose::Bounds || purpose_ == Purpose::Ink; }

  bool leftOut(const Element& element) const {
    const bool keepsGlows = purpose_ == Purpose::Paint || purpose_ == Purpose::Ink;
    return !keepsGlows && element.has("data-glow");
  }

  // Copies a part into the document's own <defs>, once, and gives its id there.
  std::string define(const Element& part) {
    // Ids are numbered in order of first use: the first part is p0, the next p1. Art that differs
    // only in its original ids therefore comes out as the same text, which lets Reader::shapeOf
    // share one picture. The id is entered before the part is written, so a part that leads back
    // to itself finds it instead of recursing.
    const auto [entry, isNew] = ids_.try_emplace(part.node, fmt::format("p{}", ids_.size()));
    if (isNew) {
      files_.insert(part.file);
      // Parts defined while this one is being written add themselves to definitions_, so writing
      // this one straight there would put them inside it.
      std::string text;
      write(text, part, {.id = entry->second});
      definitions_ += text;
    }
    return entry->second;
  }

  void putPresentation(std::string& out, const Element& element, std::string_view name,
                       std::string_view value) {
    if (purpose_ != Purpose::Paint && OF_THE_LOOK.contains(name)) return;
    const auto reference = urlIn(value);
    if (!reference) return put(out, name, value);
    // Paint by reference covers the same area as plain black, so a gradient needn't be copied for
    // a document that isn't painted.
    if (purpose_ != Purpose::Paint && (name == "fill" || name == "stroke")) {
      return put(out, name, "#000");
    }
    std::string rewritten(value);
    // The reference is a view into value, so the distance between the pointers is its offset: in
    // url(#shade) it starts at 4 and is 6 long, giving url(#p0).
    rewritten.replace(reference->data() - value.data(), reference->size(),
                      '#' + define(element.resolve(*reference)));
    put(out, name, rewritten);
  }

  // A part is placed if it is neither a definition nor the content of an object. Only placed parts
  // are subject to data-show, masks and the skipping of definitions.
  void write(std::string& out, const Element& element, const Manner& manner) {
    // A part that is referred to must exist even if it shows nothing.
    const bool placed = manner.id.empty() && !manner.bare;
    if (leftOut(element) || (placed && (!existsOnFirstFrame(element) || servesAsMask(element)))) {
      if (!manner.id.empty()) out += fmt::format(R"(<g id="{}"/>)", manner.id);
      return;
    }
    if (placed && (element.is("defs") || element.is("symbol"))) return;
    if (++depth_ > DEEPEST_NESTING) element.fail("is nested too deeply");

    const auto clip = manner.bare ? std::nullopt : urlIn(element.text("clip-path"));
    if (placed && element.has("data-mask")) {
      writeMasked(out, element);
    } else if (measuring() && clip && element.text("display") != "none") {
      out += manner.id.empty() ? "<g>" : fmt::format(R"(<g id="{}">)", manner.id);
      // When measuring, the clipping shape stands in for the element, in the element's own
      // coordinates, so art that reaches beyond the clip does not enlarge the result.
      writeGeometry(out, element.resolve(*clip), element.placement());
      out += "</g>";
    } else {
      writeAsItStands(out, element, manner);
    }
    --depth_;
  }

  void writeAsItStands(std::string& out, const Element& element, const Manner& manner) {
    const bool showsBitmap = element.is("use") && element.target().is("symbol");
    // A bitmap is measured and hit as its whole rectangle.
    const bool asRectangle = showsBitmap && purpose_ != Purpose::Paint;
    const bool foldOpacity = !manner.bare && opacityFitsInPaint(element);
    const std::string_view tag = asRectangle ? "rect" : element.node.name();

    out.append("<").append(tag);
    if (!manner.id.empty()) put(out, "id", manner.id);
    for (const pugi::xml_attribute attribute : element.node.attributes()) {
      const std::string_view name = attribute.name();
      const bool ofTheObject =
          OF_THE_OBJECT.contains(name) || (element.is("use") && (name == "x" || name == "y"));
      // define gives ids anew, and a copied old one could clash. A rectangle takes no href, and
      // its paint is the black set below.
      if (name == "id" || name.starts_with("data-") || (manner.bare && ofTheObject) ||
          (name == "transform" && element.has("data-symbol")) ||
          (asRectangle && (name == "href" || INHERITED.contains(name)))) {
        continue;
      }
      if (name == "href") {
        put(out, name, '#' + define(element.target()));
      } else if (name == "opacity" && foldOpacity) {
        putPresentation(out, element, "fill-opacity", attribute.value());
        putPresentation(out, element, "stroke-opacity", attribute.value());
      } else {
        putPresentation(out, element, name, attribute.value());
      }
    }
    if (showsBitmap) {
      // Without a size on the use element, SVG would scale the symbol to the whole document, so
      // the symbol's own area is written out.
      const Rect area = element.target().symbolArea();
      if (!element.has("width")) put(out, "width", fmt::to_string(area.width));
      if (!element.has("height")) put(out, "height", fmt::to_string(area.height));
      if (asRectangle) out += R"( fill="#000" stroke="none")";
    }
    // librsvg cuts a symbol off at its edges only when both it and its <use> say so.
    if ((showsBitmap || element.is("symbol")) && !element.has("overflow"))
      put(out, "overflow", "hidden");
    out += '>';
    for (const pugi::xml_node child : element.node.children()) {
      if (child.type() == pugi::node_element) {
        write(out, {element.file, child}, {});
      } else {
        putEscaped(out, child.value());
      }
    }
    out.append("</").append(tag).append(">");
  }

  // In a still picture a `data-mask` becomes a clipping path where the mask was placed.
  void writeMasked(std::string& out, const Element& element) {
    const pugi::xml_node mask = element.node.parent().find_child_by_attribute(
        "data-name", element.node.attribute("data-mask").value());
    if (!mask) element.fail("has no sibling of the name in data-mask");
    const std::string id = fmt::format("m{}", ++masks_);
    std::string geometry;
    writeGeometry(geometry, {element.file, mask}, {});
    definitions_ += fmt::format(R"(<clipPath id="{}">{}</clipPath>)", id, geometry);
    // The clip goes on a group round the element, because the mask is placed in the parent's
    // coordinates; on the element itself, the element's transform would move the clip as well.
    out += fmt::format(R"svg(<g clip-path="url(#{})">)svg", id);
    writeAsItStands(out, element, {});
    out += "</g>";
  }

  // Writes the element's basic shapes, ungrouped and plainly filled.
  void writeGeometry(std::string& out, const Element& element, Matrix matrix) {
    // This limit also ends a loop of use elements, which do not go through define here.
    if (++depth_ > DEEPEST_NESTING) element.fail("is nested too deeply");
    // A clipPath may not hold groups, so nesting is folded into the matrix: a rect moved by 5
    // inside a group moved by 10 gets a single matrix with tx 15.
    matrix = matrix * element.placement();
    if (element.is("use")) {
      writeGeometry(out, element.target(), matrix);
    } else if (BASIC_SHAPES.contains(element.node.name())) {
      out.append("<").append(element.node.name()).append(R"( fill="#000" stroke="none")");
      put(out, "transform", matrixText(matrix));
      for (const pugi::xml_attribute attribute : element.node.attributes()) {
        const std::string_view name = attribute.name();
        if (name == "id" || name == "fill" || name == "stroke" || OF_THE_OBJECT.contains(name) ||
            OF_THE_LOOK.contains(name) || name.ends_with("-rule")) {
          continue;
        }
        put(out, name, attribute.value());
      }
      // Filling reads fill-rule and a clipping path reads clip-rule. The result may serve either
      // way, so evenodd in one of them is written as both.
      if (element.text("clip-rule") == "evenodd" || element.text("fill-rule") == "evenodd") {
        out += R"( fill-rule="evenodd" clip-rule="evenodd")";
      }
      out += '>';
      putEscaped(out, element.node.child_value());
      out.append("</").append(element.node.name()).append(">");
    } else {
      for (const Element& child : element.children()) writeGeometry(out, child, matrix);
    }
    --depth_;
  }

  const Fragment& fragment_;
  Purpose purpose_;
  std::string definitions_;
  std::map<pugi::xml_node, std::string> ids_;
  std::set<std::shared_ptr<const ArtFile>> files_;  // Keeps the keys of `ids_` meaningful.
  int masks_ = 0;
  int depth_ = 0;
};

}  // namespace

// Gathers the attributes set above the element, not its own. The recursion goes to the root first,
// so nearer elements overwrite further ones, and it stops at the document node, which is no
// element.
Inheritance Inheritance::above(const Element& element) {
  const Element parent{element.file, element.node.parent()};
  return parent.node.type() == pugi::node_element ? above(parent).with(parent) : Inheritance{};
}

Inheritance Inheritance::with(const Element& element) const {
  Inheritance result = *this;
  for (const pugi::xml_attribute attribute : element.node.attributes()) {
    if (const auto name = INHERITED.find(attribute.name()); name != INHERITED.end()) {
      // The key is the name held in INHERITED, which outlives the attribute's own text.
      result.sources_.insert_or_assign(*name, element);
    }
  }
  return result;
}

const Element* Inheritance::source(std::string_view attribute) const {
  const auto found = sources_.find(attribute);
  return found == sources_.end() ? nullptr : &found->second;
}

std::string_view Inheritance::text(const char* attribute) const {
  const Element* element = source(attribute);
  return element ? element->text(attribute) : std::string_view();
}

std::string Fragment::document(Purpose purpose, const Matrix& toPixels, int width,
                               int height) const {
  // A Writer is good for one document, since its ids and definitions build up as it writes.
  return Writer(*this, purpose).document(toPixels, width, height);
}

}  // namespace rt

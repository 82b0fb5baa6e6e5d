/*
 * Turns one SVG element into a Blueprint, recursively. readBlueprint starts a Reader, whose
 * readClip fills in a clip's timeline, bounds and clipping region and then hands its parts to
 * readChildren. There, still art is gathered into pictures, while elements that must stay separate
 * objects become placements through readObject, which calls readClip again for nested clips. A
 * Context carries down what the surrounding elements set, and the Reader's maps serve the whole
 * recursion. Bad art ends the reading through fail.
 */
#include "runtime/art/BlueprintReader.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>

#include "runtime/art/SvgPicture.h"
#include "runtime/art/Words.h"
#include "runtime/display/FontMarkup.h"
#include "runtime/display/MovieClip.h"

namespace rt {
namespace {

constexpr int LONGEST_TIMELINE = 100'000;
constexpr int DEEPEST_NESTING = 100;

constexpr std::array OBJECT_ATTRIBUTES{"data-name", "data-class", "data-frames", "data-keys",
                                       "data-show", "data-mask",  "data-bounds"};
constexpr std::array TIMELINE_ATTRIBUTES{"data-labels", "data-stop", "data-script"};
// A plain group can be dissolved into its children unless it has one of these.
constexpr std::array GROUP_EFFECTS{"opacity", "clip-path", "display", "visibility"};
constexpr std::array UNSUPPORTED_ON_OBJECTS{"filter", "mask", "style"};

template <std::size_t N>
bool hasAny(const Element& element, const std::array<const char*, N>& attributes) {
  return std::ranges::any_of(attributes, [&](const char* name) { return element.has(name); });
}

bool isObject(const Element& element) { return hasAny(element, OBJECT_ATTRIBUTES); }

// What a group or a <use> shows.
std::vector<Element> partsOf(const Element& element) {
  // For a use element the one part is the target itself, not the target's children, so that the
  // target's own transform and attributes still count. Anything but a group or a use has no parts,
  // which ends the recursion in holdsObjects.
  if (element.is("use")) return {element.target()};
  return element.is("g") ? element.children() : std::vector<Element>{};
}

// A <g> that a <use> can take over as its own body, having no placement of its own.
bool isPlainBody(const Element& element) {
  // Nothing applies the placement or effects of a body that is taken over, so it must have none.
  // Class, frames and bounds don't rule it out, because readClip can read those from the body.
  return element.is("g") && element.placement() == Matrix{} && !hasAny(element, GROUP_EFFECTS) &&
         !hasAny(element, UNSUPPORTED_ON_OBJECTS) &&
         !hasAny(element, std::array{"data-name", "data-keys", "data-show", "data-mask"});
}

// A colour that is set nowhere is black, the SVG default for fill. The error is raised at the
// element that set the attribute, which may be an ancestor of the text.
Rgb colorOf(const Inheritance& style, const char* attribute) {
  const Element* source = style.source(attribute);
  if (!source) return 0x000000;
  const auto color = parseColor(source->text(attribute));
  if (!color) source->fail(fmt::format("a text field's {} must be #rrggbb", attribute));
  return *color;
}

TextFormat formatOf(const Inheritance& style) {
  const auto number = [&](const char* attribute, double otherwise) {
    const Element* source = style.source(attribute);
    return source ? source->number(attribute) : otherwise;
  };
  TextFormat format;
  if (const auto families = splitWords(style.text("font-family"), "',"); !families.empty()) {
    format.font = families.front();
  }
  const std::string_view weight = style.text("font-weight");
  const std::string_view anchor = style.text("text-anchor");
  format.size = number("font-size", 16);
  format.weight = weight == "bold"     ? 700
                  : weight == "normal" ? 400
                                       : static_cast<int>(number("font-weight", 400));
  format.color = colorOf(style, "fill");
  format.align = anchor == "middle" ? TextFormat::Align::Centre
                 : anchor == "end"  ? TextFormat::Align::Right
                                    : TextFormat::Align::Left;
  format.letterSpacing = number("letter-spacing", 0);
  if (style.source("stroke") && style.text("stroke") != "none") {
    format.outlineWidth = number("stroke-width", 1);
    format.outlineColor = colorOf(style, "stroke");
  }
  return format;
}

// A text field's origin is the corner of its box, where SVG places text by its baseline.
void readText(const Element& element, const Inheritance& inherited, const Matrix& matrix,
              Placement& placement) {
  // child_value gives only the first run of text directly inside the element, so words in nested
  // elements such as tspan are not taken.
  TextBlueprint text{.format = formatOf(inherited.with(element)),
                     .text = element.node.child_value(),
                     .width = element.number("data-width"),
                     .height = element.number("data-height"),
                     .wrap = element.has("data-wrap")};
  text.format.leading = element.number("data-leading");
  if (element.has("data-input")) text.inputLimit = element.node.attribute("data-input").as_int();

  const TextFormat::Align align = text.format.align;
  if (align != TextFormat::Align::Left && text.width <= 0) element.fail("needs a data-width");
  // SVG's x is the start, middle or end of the line, depending on the anchor. With x 100 and a
  // width of 80, a centred text gets indent 40 and its box starts at 60; a right-aligned one gets
  // indent 80 and starts at 20.
  const double indent = align == TextFormat::Align::Left     ? 0
                        : align == TextFormat::Align::Centre ? text.width / 2
                                                             : text.width;
  const double baseline = make<TextField>(text.format)->baseline();
  // The shift is the right-hand factor, so it happens in the text's own coordinates and is turned
  // and scaled along with it.
  placement.pose = Pose::of(
      matrix * Matrix::translation(element.number("x") - indent, element.number("y") - baseline));
  placement.content = std::move(text);
}

void readTimeline(const Element& element, Blueprint& blueprint) {
  if (!element.has("data-frames")) {
    // data-start is not refused here, since on a use element without a timeline it sets the first
    // frame of the clip that the element shows.
    if (hasAny(element, TIMELINE_ATTRIBUTES)) element.fail("labels and scripts need data-frames");
    return;
  }
  const auto read = [&](const char* attribute, auto use) {
    if (element.has(attribute)) element.reading(attribute, [&] { use(element.text(attribute)); });
  };
  Timeline& timeline = blueprint.timeline;
  blueprint.hasTimeline = true;
  // The frame count comes first, because data-start is parsed with it as the limit.
  read("data-frames", [&](auto text) { timeline.frames = parseFrame(text, LONGEST_TIMELINE); });
  read("data-labels", [&](auto text) { timeline.addLabels(text); });
  read("data-stop", [&](auto text) { timeline.addStops(text); });
  read("data-script", [&](auto text) { timeline.addScript(text); });
  read("data-start", [&](auto text) { blueprint.startFrame = parseFrame(text, timeline.frames); });
}

// Names must be unique because ClipBuilder files the children by name and finds masks that way.
// Masks are checked in a second pass, so a mask may come after the child that it covers.
void checkNames(const Element& element, const Blueprint& blueprint) {
  std::set<std::string_view> names;
  for (const Placement& child : blueprint.children) {
    if (!child.name.empty() && !names.insert(child.name).second) {
      element.fail(fmt::format("has two children named '{}'", child.name));
    }
  }
  for (const Placement& child : blueprint.children) {
    if (!child.maskName.empty() &&
        (!names.contains(child.maskName) || child.maskName == child.name)) {
      element.fail(fmt::format("has no other child '{}' to serve as a mask", child.maskName));
    }
  }
}

class Reader {
 public:
  // What an element takes over from the elements round it.
  struct Context {
    Inheritance inherited;
    Matrix matrix;   // Of the plain groups dissolved since the last object.
    int frames = 0;  // Of the nearest timeline; 0 if there is none.
    int depth = 0;
    bool glow = false;
    int startFrame = 0;  // Asked for by a plain <use>.

    // Each step inward counts one level, and a clip takes two, for the element and its body, so
    // fifty clips fit directly inside one another and the next one fails. The same limit stops a
    // use element that leads back to itself. startFrame is not handed on, so it reaches only the
    // parts directly inside the use.
    Context inside(const Element& element) const {
      if (depth > DEEPEST_NESTING) element.fail("contains itself, or is nested too deeply");
      return {inherited.with(element), matrix, frames, depth + 1, glow || element.has("data-glow")};
    }
  };

  std::shared_ptr<const Blueprint> readClip(const Element& element, const Context& outer) {
    // A use of a plain group becomes one clip with the group's children, rather than a clip that
    // holds a second clip. If both have data-frames there are two timelines, so the group stays a
    // clip of its own inside.
    const bool takesOverPart = element.is("use") && isPlainBody(element.target()) &&
                               !(element.has("data-frames") && element.target().has("data-frames"));
    const Element body = takesOverPart ? element.target() : element;
    const auto first = [&](const char* attribute) -> const Element& {
      return element.has(attribute) ? element : body;
    };

    auto blueprint = std::make_shared<Blueprint>();
    blueprint->symbol = element.has("data-symbol") ? element.text("data-symbol")
                                                   : first("data-class").text("data-class");
    blueprint->origin =
        fmt::format("{}: {}", element.where(),
                    blueprint->symbol.empty() ? element.text("data-name")
                                              : std::string_view(blueprint->symbol));
    readTimeline(first("data-frames"), *blueprint);
    if (const Element& sized = first("data-bounds"); sized.has("data-bounds")) {
      blueprint->bounds =
          sized.reading("data-bounds", [&] { return parseRect(sized.text("data-bounds")); });
    }
    if (const auto reference = urlIn(element.text("clip-path"))) {
      blueprint->clipRegion =
          shapeOf({.elements = {element.resolve(*reference)}, .role = Fragment::Role::Region});
    }

    Context context = outer.inside(element).inside(body);
    // The pose of the placement already holds the matrix so far; kept here, it would be applied to
    // the children a second time.
    context.matrix = {};
    if (blueprint->hasTimeline) context.frames = blueprint->timeline.frames;
    if (body.is("g") || (body.is("use") && holdsObjects(body.target()))) {
      readChildren(partsOf(body), context, *blueprint);
    } else {
      // The element is written out whole here, with its own attributes, so only what comes from
      // outside it is passed on.
      context.inherited = outer.inherited;
      addShape({element}, context, Fragment::Role::Content, *blueprint);
    }
    checkNames(element, *blueprint);
    return blueprint;
  }

 private:
  // The element's own attributes are looked at first, and only the search through its parts is
  // remembered, so a symbol used many times is walked once.
  bool holdsObjects(const Element& element, int depth = 0) {
    if (depth > DEEPEST_NESTING) element.fail("contains itself, or is nested too deeply");
    if (hasAny(element, TIMELINE_ATTRIBUTES) || isObject(element)) return true;
    if (const auto known = holdsObjects_.find(element.node); known != holdsObjects_.end()) {
      return known->second;
    }
    files_.insert(element.file);
    // The right side of the assignment runs first, so the entry appears only with its answer, and
    // a cycle meets the depth limit instead of a premature false.
    return holdsObjects_[element.node] = std::ranges::any_of(
               partsOf(element),
               [&](const Element& part) { return holdsObjects(part, depth + 1); });
  }

  // Children are added in the order they are painted, so the still art gathered so far is added
  // before the object that follows it. Two paths, a named group and another path give three
  // placements: a picture of both paths, the clip, and a picture of the last path.
  void readChildren(const std::vector<Element>& elements, const Context& context,
                    Blueprint& blueprint) {
    std::vector<Element> run;
    for (const Element& element : elements) {
      if (!holdsObjects(element)) {
        run.push_back(element);
        continue;
      }
      addShape(std::exchange(run, {}), context, Fragment::Role::Art, blueprint);
      if (hasAny(element, UNSUPPORTED_ON_OBJECTS)) {
        element.fail("filter, mask and style work only on still, unnamed art");
      }
      if (isObject(element) || hasAny(element, GROUP_EFFECTS) ||
          hasAny(element, TIMELINE_ATTRIBUTES)) {
        blueprint.children.push_back(readObject(element, context));
      } else {
        Context inner = context.inside(element);
        inner.matrix = context.matrix * element.placement();
        inner.startFrame = static_cast<int>(element.number("data-start"));
        readChildren(partsOf(element), inner, blueprint);
      }
    }
    addShape(std::move(run), context, Fragment::Role::Art, blueprint);
  }

  Placement readObject(const Element& element, const Context& context) {
    const Matrix matrix = context.matrix * element.placement();
    Placement placement{
        .name = std::string(element.text("data-name")),
        .maskName = std::string(element.text("data-mask")),
        .pose = Pose::of(matrix),
        .alpha = element.number("opacity", 1),
        .visible = element.text("display") != "none" && element.text("visibility") != "hidden"};

    // The frames counted are those of the timeline round the element; its own data-frames drives
    // only what is inside it.
    if ((element.has("data-keys") || element.has("data-show")) && context.frames == 0) {
      element.fail("data-keys and data-show need an ancestor with data-frames");
    }
    placement.keys = element.reading(
        "data-keys", [&] { return Keyframes::parse(element.text("data-keys"), context.frames); });
    if (element.has("data-show")) {
      placement.frames =
          element.reading("data-show", [&] { return FrameSet::parse(element.text("data-show")); });
    }

    if (element.is("text") && element.has("data-name")) {
      readText(element, context.inherited, matrix, placement);
      return placement;
    }
    const bool fromLibrary =
        element.is("g") && element.has("data-class") && !element.node.first_child();
    const auto clip = fromLibrary ? libraryClip(element) : readClip(element, context);
    placement.className = clip->symbol;
    if (const int start = static_cast<int>(element.number("data-start", context.startFrame));
        start > 0) {
      // Wraps a start beyond the end: frame 7 of a clip with 5 frames gives (7 - 1) % 5 + 1 = 2.
      placement.startFrame = (start - 1) % clip->timeline.frames + 1;
    }
    placement.content = clip;
    return placement;
  }

  static std::shared_ptr<const Blueprint> libraryClip(const Element& element) {
    try {
      return Library::current().clip(element.text("data-class"));
    } catch (const UnknownAsset& unknown) {
      element.fail(unknown.what());
    }
  }

  // The matrix goes into the picture, so the placement keeps the default pose. Definitions are
  // dropped because they paint nothing themselves; Fragment copies those that are referred to. A
  // run of nothing else adds no child.
  void addShape(std::vector<Element> elements, const Context& context, Fragment::Role role,
                Blueprint& blueprint) {
    std::erase_if(elements, [](const Element& element) {
      const std::string_view tag = element.node.name();
      return tag == "defs" || tag == "clipPath" || tag == "symbol" || tag.ends_with("Gradient");
    });
    if (elements.empty()) return;
    blueprint.children.push_back(
        {shapeOf({std::move(elements), context.inherited, context.matrix, role, context.glow})});
  }

  // Shapes that come out the same, such as sixteen tiles, share one picture and its cached pixels.
  std::shared_ptr<const Picture> shapeOf(Fragment fragment) {
    // The finished document is the key, written at a fixed size so that equal art gives equal
    // text. It has to be made before the fragment is moved from.
    auto& picture = shapes_[{fragment.document(Fragment::Purpose::Paint, {}, 1, 1), fragment.glow}];
    if (!picture) picture = std::make_shared<SvgPicture>(std::move(fragment));
    return picture;
  }

  std::map<pugi::xml_node, bool> holdsObjects_;
  std::set<std::shared_ptr<const ArtFile>> files_;  // Keeps the keys above meaningful.
  std::map<std::pair<std::string, bool>, std::shared_ptr<const Picture>> shapes_;
};

}  // namespace

// Attributes set above the symbol in its file still apply to it, hence the Inheritance. Each call
// has its own Reader, so its maps last for one library clip.
std::shared_ptr<const Blueprint> readBlueprint(const Element& symbol) {
  symbol.file->checkReferences();
  if (symbol.has("data-keys") || symbol.has("data-show")) {
    symbol.fail("a library clip has no timeline above it for data-keys or data-show");
  }
  return Reader().readClip(symbol, {Inheritance::above(symbol)});
}

}  // namespace rt

/*
 * Parses the text of one SVG file, indexes it and follows references from its elements. The
 * constructor notes the line ends, parses, and walks the tree once to fill ids_ and clips_ and
 * refuse what is not supported. Elements then read their attributes and turn an href or url() into
 * the element it names, asking Library for any other file. Failures are thrown as ArtError, with a
 * line number where there is one to give.
 */
#include "runtime/art/ArtFile.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>
#include <utility>

#include "runtime/art/Words.h"

namespace rt {
namespace {

// index refuses any data- attribute outside this list, so a slip such as data-frame fails on
// loading instead of going unnoticed. A new attribute must be entered here first.
const std::set<std::string_view> DATA_ATTRIBUTES{
    "data-bounds", "data-class",  "data-frames",  "data-glow",   "data-height", "data-input",
    "data-keys",   "data-labels", "data-leading", "data-mask",   "data-name",   "data-script",
    "data-show",   "data-start",  "data-stop",    "data-symbol", "data-width",  "data-wrap"};

pugi::xml_node found(const std::unordered_map<std::string_view, pugi::xml_node>& index,
                     std::string_view name) {
  const auto entry = index.find(name);
  return entry == index.end() ? pugi::xml_node() : entry->second;
}

// The resolved elements are dropped, since resolve throws if one is not found. The walk does not
// go on into the targets.
void checkReferencesIn(const Element& element) {
  for (const pugi::xml_attribute attribute : element.node.attributes()) {
    if (attribute.name() == std::string_view("href")) element.resolve(attribute.value());
    if (const auto reference = urlIn(attribute.value())) element.resolve(*reference);
  }
  for (const Element& child : element.children()) checkReferencesIn(child);
}

}  // namespace

// For "url(#glow)" this gives "#glow". The result is a view into the caller's text, and runs to
// its end if the bracket is not closed.
std::optional<std::string_view> urlIn(std::string_view value) {
  const std::size_t open = value.find("url(");
  if (open == value.npos) return std::nullopt;
  value.remove_prefix(open + 4);
  return value.substr(0, value.find(')'));
}

// An attribute that is present but empty still goes to the parser; the fallback is for an absent
// one.
double Element::number(const char* attribute, double otherwise) const {
  return has(attribute) ? reading(attribute, [&] { return parseNumber(text(attribute)); })
                        : otherwise;
}

std::vector<Element> Element::children() const {
  std::vector<Element> elements;
  for (const pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element) elements.push_back({file, child});
  }
  return elements;
}

Matrix Element::placement() const {
  if (has("data-symbol")) return {};
  const Matrix matrix = reading("transform", [&] { return parseTransform(text("transform")); });
  // x and y act inside the transform, as in SVG: scale(2) with an x of 10 puts the origin at 20.
  return is("use") ? matrix * Matrix::translation(number("x"), number("y")) : matrix;
}

Rect Element::symbolArea() const {
  const Rect view =
      has("viewBox") ? reading("viewBox", [&] { return parseRect(text("viewBox")); }) : Rect{};
  // Width and height each override the viewBox: "0 0 80 60" with a width of 40 gives 40 by 60. The
  // viewBox's origin is not used.
  const Rect area{0, 0, number("width", view.width), number("height", view.height)};
  if (area.empty()) fail("a <symbol> needs a width and a height, or a viewBox");
  return area;
}

Element Element::target() const { return resolve(text("href")); }

Element Element::resolve(std::string_view reference) const {
  const std::size_t hash = reference.find('#');
  std::shared_ptr<const ArtFile> holder = file;
  // For "#a" hash is 0 and the search stays in this file. For "b.svg#a" it is 5, and "b.svg" is
  // sought beside this file. Without a '#' the reference ends in fail below.
  if (hash > 0) {
    holder = Library::current().fileAt(file->path().parent_path() / reference.substr(0, hash));
  }
  const pugi::xml_node named = holder && hash != reference.npos
                                   ? holder->byId(reference.substr(hash + 1))
                                   : pugi::xml_node();
  if (!named) fail(fmt::format("'{}' leads nowhere", reference));
  return {std::move(holder), named};
}

std::string Element::where() const { return file->where(node.offset_debug()); }

void Element::fail(std::string_view message) const {
  throw ArtError(fmt::format("{}: <{}>: {}", where(), node.name(), message));
}

ArtFile::ArtFile(std::filesystem::path path, std::string name, std::string_view text)
    : path_(std::move(path)), name_(std::move(name)) {
  // The line ends must be known before parsing, because where uses them to place a parse error.
  for (std::size_t at = text.find('\n'); at != text.npos; at = text.find('\n', at + 1)) {
    lineEnds_.push_back(static_cast<std::ptrdiff_t>(at));
  }
  if (const auto result = document_.load_buffer(text.data(), text.size()); !result) {
    throw ArtError(fmt::format("{}: {}", where(result.offset), result.description()));
  }
  if (document_.document_element().name() != std::string_view("svg")) {
    throw ArtError(fmt::format("{}: is no SVG file", name_));
  }
  index(document_.document_element());
}

void ArtFile::index(pugi::xml_node node) {
  const auto fail = [&](std::string_view message) {
    throw ArtError(fmt::format("{}: <{}>: {}", where(node.offset_debug()), node.name(), message));
  };
  const std::string_view tag = node.name();
  if (tag == "style" || tag == "image" || tag == "script") fail("is not supported");
  for (const pugi::xml_attribute attribute : node.attributes()) {
    const std::string_view name = attribute.name();
    // Looking up by name gives the first attribute so called, so a repeated one differs from it
    // here.
    if (node.attribute(attribute.name()) != attribute) fail(fmt::format("has '{}' twice", name));
    if ((name.starts_with("data-") && !DATA_ATTRIBUTES.contains(name)) || name == "xlink:href") {
      fail(fmt::format("unknown attribute '{}'", name));
    }
    // The keys are views into document_'s text and are valid only as long as it is. Ids and clip
    // symbols are kept apart, so one name may serve as both.
    Index* names = name == "id" ? &ids_ : name == "data-symbol" ? &clips_ : nullptr;
    if (names && !names->emplace(attribute.value(), node).second) {
      fail(fmt::format("'{}' is defined twice", attribute.value()));
    }
  }
  for (const pugi::xml_node child : node.children()) index(child);
}

std::vector<Library::Entry> ArtFile::entries() const {
  using Kind = Library::Entry::Kind;
  std::vector<Library::Entry> result;
  for (const auto& [symbol, node] : clips_)
    result.push_back({std::string(symbol), Kind::Clip, name_});
  // Ids on other tags can be referred to but are not listed. The order comes from a hash map and
  // must not be relied on.
  for (const auto& [id, node] : ids_) {
    if (node.name() == std::string_view("symbol"))
      result.push_back({std::string(id), Kind::Bitmap, name_});
  }
  return result;
}

pugi::xml_node ArtFile::byId(std::string_view id) const { return found(ids_, id); }

pugi::xml_node ArtFile::clip(std::string_view symbol) const { return found(clips_, symbol); }

void ArtFile::checkReferences() const {
  // The flag is set only after a full pass, so a file that failed is checked again on the next
  // call. shared_from_this requires that a shared_ptr already owns the file.
  if (referencesChecked_) return;
  checkReferencesIn({shared_from_this(), document_.document_element()});
  referencesChecked_ = true;
}

std::string ArtFile::where(std::ptrdiff_t offset) const {
  return fmt::format("{}:{}", name_,
                     std::ranges::lower_bound(lineEnds_, offset) - lineEnds_.begin() + 1);
}

}  // namespace rt

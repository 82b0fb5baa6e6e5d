#include "runtime/web/HtmlPage.h"

#include <fmt/core.h>
#include <glib.h>
#include <litehtml/litehtml.h>
// After litehtml.h, which they need.
#include <litehtml/el_anchor.h>
#include <litehtml/el_base.h>
#include <litehtml/el_body.h>
#include <litehtml/el_break.h>
#include <litehtml/el_div.h>
#include <litehtml/el_font.h>
#include <litehtml/el_image.h>
#include <litehtml/el_link.h>
#include <litehtml/el_para.h>
#include <litehtml/el_script.h>
#include <litehtml/el_style.h>
#include <litehtml/el_table.h>
#include <litehtml/el_td.h>
#include <litehtml/el_title.h>
#include <litehtml/el_tr.h>
#include <litehtml/iterators.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "runtime/core/Error.h"
#include "runtime/system/Http.h"
#include "runtime/system/Url.h"
#include "runtime/web/BoundedDocument.h"
#include "runtime/web/HtmlPainter.h"
#include "runtime/web/ImageDecoder.h"
#include "runtime/web/ListItem.h"
#include "runtime/web/PageTaps.h"
#include "runtime/web/PaintWork.h"
#include "runtime/web/PictureFormats.h"
#include "runtime/web/StyleSheets.h"

namespace rt {
namespace {

constexpr std::size_t MOST_RESOURCES = 200;

constexpr char DEFAULT_STYLE[] = R"(
  html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, hr, br, pre, center, blockquote,
  form, figure, figcaption, header, footer, main, nav, section, article, aside { display: block }
  head, title, meta, link, base, style, script, template, iframe, [hidden] { display: none }
  html { width: 100%; height: 100%; position: relative }
  body { margin: 8px }
  p, ul, ol, dl, pre { margin: 1em 0 }
  blockquote, figure { margin: 1em 40px }
  h1 { font-size: 2em; margin: .67em 0 }
  h2 { font-size: 1.5em; margin: .83em 0 }
  h3 { font-size: 1.17em; margin: 1em 0 }
  h4, h5, h6 { margin: 1.33em 0 }
  h1, h2, h3, h4, h5, h6, b, strong, th { font-weight: bold }
  i, em, cite { font-style: italic }
  small { font-size: .83em }
  s, del { text-decoration: line-through }
  u, a[href] { text-decoration: underline }
  a[href] { color: #00e }
  pre { white-space: pre }
  hr { margin: .5em 0; border-top: 1px solid #888 }
  img, button { display: inline-block }
  ul, ol { padding-left: 40px }
  li { display: list-item }
  dd { margin-left: 40px }
  table { display: table; border-collapse: separate; border-spacing: 2px }
  thead, tbody, tfoot { display: table-row-group }
  tr { display: table-row }
  td, th { display: table-cell; padding: 1px; vertical-align: middle }
  table[border="1"], table[border="1"] td, table[border="1"] th { border: 1px solid #888 }
  center, th { text-align: center }
)";

using OwnedText = std::unique_ptr<char, decltype(&g_free)>;

std::string charsetIn(std::string text) {
  litehtml::lcase(text);
  const auto key = text.find("charset=");
  const auto begin = key == text.npos ? key : text.find_first_not_of("\"'", key + 8);
  if (begin == text.npos) return "";
  return text.substr(begin, text.find_first_of("\"'; />", begin) - begin);
}

std::string validUtf8(const std::string& bytes) {
  return OwnedText(g_utf8_make_valid(bytes.data(), std::ssize(bytes)), g_free).get();
}

// Older Japanese pages come in Shift_JIS or EUC-JP.
std::string decodedText(const HttpResponse& response) {
  const std::string& body = response.body;
  const std::string charset = charsetIn(response.contentType + ' ' + body.substr(0, 1024));
  if (charset.empty()) return validUtf8(body);
  const OwnedText converted(
      g_convert(body.data(), std::ssize(body), "UTF-8", charset.c_str(), nullptr, nullptr, nullptr),
      g_free);
  return validUtf8(converted ? converted.get() : body);
}

// A span as the HTML standard reads it: digits after any blanks, else the default, then clamped.
std::string clampedSpan(const char* value, int fallback, int least, int most) {
  const char* digits = value;
  while (*digits == ' ' || *digits == '\t' || *digits == '\n' || *digits == '\r') ++digits;
  if (*digits == '+') ++digits;
  long long span = fallback;
  if (*digits >= '0' && *digits <= '9') {
    span = 0;
    for (; *digits >= '0' && *digits <= '9' && span <= most; ++digits)
      span = span * 10 + *digits - '0';
  }
  return std::to_string(std::clamp<long long>(span, least, most));
}

// Numbers for the ids, classes and tags that a page's selectors ask for and its elements have, and
// which of them the elements around the one whose style is being worked out have.
class StyleKeys {
 public:
  int numberOf(std::string key) {
    const auto [found, added] = numbers_.try_emplace(std::move(key), numbers_.size());
    if (added) held_.push_back(0);
    return found->second;
  }

  // "t" and the tag, "#" and the id, and "." and each class; litehtml compares ids and classes
  // without regard to case, and tags as they are.
  std::vector<int> of(const litehtml::element& element) {
    std::vector<int> keys{numberOf(std::string("t") + element.get_tagName())};
    if (const char* id = element.get_attr("id")) keys.push_back(numberOf('#' + lowered(id)));
    if (const char* names = element.get_attr("class")) {
      litehtml::string_vector classes;
      litehtml::split_string(names, classes, " ");
      for (const std::string& name : classes) keys.push_back(numberOf('.' + lowered(name)));
    }
    return keys;
  }
  // Each that a part of a selector asks of an element: its id, its classes and its tag.
  std::vector<int> allOf(const litehtml::css_element_selector& part) {
    std::vector<int> keys;
    for (const auto& attribute : part.m_attrs) {
      if (attribute.condition != litehtml::select_equal) continue;
      if (attribute.attribute == "id") keys.push_back(numberOf('#' + lowered(attribute.val)));
      if (attribute.attribute == "class") {
        for (const std::string& name : attribute.class_val) {
          keys.push_back(numberOf('.' + lowered(name)));
        }
      }
    }
    if (!part.m_tag.empty() && part.m_tag != "*") keys.push_back(numberOf('t' + part.m_tag));
    return keys;
  }

  // Of an element whose children are being worked out, and when they have been.
  void enter(const std::vector<int>& keys) {
    for (const int key : keys) ++held_[key];
  }
  void leave(const std::vector<int>& keys) {
    for (const int key : keys) --held_[key];
  }
  bool heldAround(int key) const { return held_[key] > 0; }

  void clear() {
    numbers_.clear();
    held_.clear();
  }

 private:
  static std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  std::unordered_map<std::string, int> numbers_;
  std::vector<int> held_;
};

// Which of a style sheet's selectors could match an element, by an id, a class or a tag that the
// rightmost part of each asks of the element, or else of its parent, and those that its other
// parts ask of the elements that hold it. litehtml tries every selector on every element, and a
// page on a framework of thousands of rules spent seconds on that; an element now tries only those
// that could match it, in the sheet's order, which gives it the same rules.
class SelectorIndex {
 public:
  SelectorIndex(const litehtml::css& css, StyleKeys& keys)
      : size_(css.selectors().size()), needs_(size_) {
    const auto& selectors = css.selectors();
    // A part is filed under the key that the fewest parts ask for, as ".button" rather than ".ui".
    std::unordered_map<int, int> asked;
    for (const auto& selector : selectors) {
      for (const int key : keys.allOf(selector->m_right)) ++asked[key];
    }
    const auto rarest = [&](const litehtml::css_element_selector& part) -> std::optional<int> {
      std::optional<int> best;
      for (const int key : keys.allOf(part)) {
        if (!best || asked[key] < asked[*best]) best = key;
      }
      return best;
    };
    for (int i = 0; i < static_cast<int>(selectors.size()); ++i) {
      // A part before ">" or " " is asked of an element that holds this one, and that element has
      // every key that the part asks for.
      for (const litehtml::css_selector* part = selectors[i].get(); part->m_left;
           part = part->m_left.get()) {
        if (part->m_combinator == litehtml::combinator_child ||
            part->m_combinator == litehtml::combinator_descendant) {
          for (const int key : keys.allOf(part->m_left->m_right)) needs_[i].push_back(key);
        }
      }
      const litehtml::css_selector* selector = selectors[i].get();
      if (const auto key = rarest(selector->m_right)) {
        own_[*key].push_back(i);
        continue;
      }
      // Across siblings to the first child, whose parent is the element's parent.
      while (selector->m_left && (selector->m_combinator == litehtml::combinator_adjacent_sibling ||
                                  selector->m_combinator == litehtml::combinator_general_sibling)) {
        selector = selector->m_left.get();
      }
      const bool child = selector->m_left && selector->m_combinator == litehtml::combinator_child;
      const auto key = child ? rarest(selector->m_left->m_right) : std::nullopt;
      key ? parents_[*key].push_back(i) : others_.push_back(i);
    }
  }

  bool indexes(const litehtml::css& css) const { return css.selectors().size() == size_; }

  // In the sheet's order.
  const std::vector<int>& candidates(const std::vector<int>& own, const std::vector<int>* parent,
                                     const StyleKeys& keys) {
    found_.clear();
    const auto add = [&](const Buckets& buckets, const std::vector<int>& of) {
      for (const int key : of) {
        if (const auto bucket = buckets.find(key); bucket != buckets.end()) {
          found_.insert(found_.end(), bucket->second.begin(), bucket->second.end());
        }
      }
    };
    add(own_, own);
    if (parent) add(parents_, *parent);
    found_.insert(found_.end(), others_.begin(), others_.end());
    std::erase_if(found_, [&](int i) {
      return std::ranges::any_of(needs_[i], [&](int key) { return !keys.heldAround(key); });
    });
    std::ranges::sort(found_);
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    return found_;
  }

 private:
  using Buckets = std::unordered_map<int, std::vector<int>>;

  std::size_t size_;
  Buckets own_, parents_;
  std::vector<int> others_;
  std::vector<std::vector<int>> needs_;  // What each selector asks of the elements that hold one.
  std::vector<int> found_;
};

// What every element of a page counts its work against, and the indexes of the sheets that it is
// matched against.
struct Meter {
  PageBudget& budget;
  HtmlPainter& painter;
  // Of the document, by which its sheets are read; null to read them whole.
  const DocumentNames* names = nullptr;
  StyleKeys keys;
  std::map<const litehtml::css*, SelectorIndex> indexes;
  // The keys of each element that holds the one whose style is being worked out, the nearest last.
  std::vector<std::vector<int>> holders;
  // What litehtml may still put in place of var() in the declarations that it is reading.
  long substitutionsLeft = 0;
  unsigned lookups = 0;
  bool lookingUp = false;

  // Before litehtml reads declarations into an element.
  void reading(std::string_view declarations) {
    long references = 0;
    for (auto at = declarations.find("var("); at != declarations.npos;
         at = declarations.find("var(", at + 4)) {
      ++references;
    }
    substitutionsLeft = pageLimits::SUBSTITUTIONS + 4 * references;
  }

  SelectorIndex& indexOf(const litehtml::css& css) {
    auto found = indexes.find(&css);
    if (found == indexes.end() || !found->second.indexes(css)) {
      indexes.erase(&css);
      found = indexes.emplace(&css, SelectorIndex(css, keys)).first;
      budget.spend(static_cast<long>(css.selectors().size()));
    }
    return found->second;
  }
};

// An element of litehtml's own kind whose every match against a selector and every layout are
// counted against its page's budget; and whose spans are the standard's.
template <class Element>
class Metered : public Element, public Banded {
 public:
  Metered(const litehtml::document::ptr& document, Meter& meter)
      : Element(document), budget_(meter.budget), meter_(meter) {}

  void set_attr(const char* name, const char* value) override {
    if (name && value && g_ascii_strcasecmp(name, "colspan") == 0) {
      return Element::set_attr(name,
                               clampedSpan(value, 1, 1, pageLimits::MOST_COLUMNS_SPANNED).c_str());
    }
    if (name && value && g_ascii_strcasecmp(name, "rowspan") == 0) {
      // litehtml cannot span no rows, which the standard reads as every row that follows.
      std::string span = clampedSpan(value, 1, 0, pageLimits::MOST_ROWS_SPANNED);
      if (span == "0") span = std::to_string(pageLimits::MOST_ROWS_SPANNED);
      return Element::set_attr(name, span.c_str());
    }
    Element::set_attr(name, value);
  }

  // As litehtml's own, but with only the selectors that could match, and the declarations that
  // rules give the element, or its ::before or ::after, counted.
  void apply_stylesheet(const litehtml::css& stylesheet) override {
    if constexpr (std::is_base_of_v<litehtml::html_tag, Element>) {
      applyIndexed(stylesheet);
    } else {
      Element::apply_stylesheet(stylesheet);  // A script, which takes no style.
    }
  }
  int select(const litehtml::css_selector& selector, bool pseudo) override {
    budget_.spend();
    return Element::select(selector, pseudo);
  }
  int select(const litehtml::css_element_selector& selector, bool pseudo) override {
    budget_.spend(matchSteps(selector));
    return Element::select(selector, pseudo);
  }
  int render(int x, int y, int width, bool secondPass) override {
    budget_.spend();
    return Element::render(x, y, width, secondPass);
  }
  int render_inline(const litehtml::element::ptr& container, int width) override {
    budget_.spend();
    return Element::render_inline(container, width);
  }
  int place_element(const litehtml::element::ptr& element, int width) override {
    budget_.spend();
    return Element::place_element(element, width);
  }
  // litehtml walks every element as it paints, those that are not shown too, once for each layer
  // of a box and again for each z-index among its children.
  void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override {
    if (!outside(y, clip) && meter_.painter.painting()) Element::draw(hdc, x, y, clip);
  }
  void draw_children(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip,
                     litehtml::draw_flag flag, int zindex) override {
    if (outside(y, clip)) return;
    if (meter_.painter.painting(1 + static_cast<long>(this->get_children_count()) / 8)) {
      Element::draw_children(hdc, x, y, clip, flag, zindex);
    }
  }
  void draw_stacking_context(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip,
                             bool positioned) override {
    if (meter_.painter.painting()) Element::draw_stacking_context(hdc, x, y, clip, positioned);
  }
  void parse_styles(bool again) override {
    budget_.spend();
    if (const char* style = this->get_attr("style")) meter_.reading(style);
    Element::parse_styles(again);
    if (!this->parent()) budget_.spend(tableFixSteps(*this));
    // What is shown as a list item but is not an li takes its list's style as an li does.
    if constexpr (std::is_base_of_v<litehtml::html_tag, Element> &&
                  !std::is_base_of_v<ListItem, Element>) {
      if (this->m_display == litehtml::display_list_item) {
        this->m_list_style_type = ListItem::listStyleOf(*this);
      }
    }
  }
  void add_style(const litehtml::tstring& style, const litehtml::tstring& base) override {
    meter_.reading(style);
    Element::add_style(style, base);
  }

  // litehtml puts each var() in a declaration in place as it reads it, with the value that this
  // element or one around it has, and then again each var() that the value brought, with no end
  // for a property that refers to itself, and values that double with each property that refers
  // twice to the one before. Past the limits it finds no value, and the var() stays as it is.
  const char* get_style_property(const char* name, bool inherited,
                                 const char* fallback) const override {
    // An inherited property is looked for in each element around this one, up to the root, and
    // some eight of these looks take a step.
    if ((++meter_.lookups & 7) == 0) budget_.spend();
    if (!name || name[0] != '-' || name[1] != '-' || meter_.lookingUp) {
      return Element::get_style_property(name, inherited, fallback);
    }
    meter_.lookingUp = true;  // For the elements around this one, which are asked in turn.
    const char* value = nullptr;
    try {
      value = Element::get_style_property(name, inherited, fallback);
    } catch (...) {
      meter_.lookingUp = false;
      throw;
    }
    meter_.lookingUp = false;
    if (!value || meter_.substitutionsLeft-- <= 0) return nullptr;
    const std::size_t size = std::strlen(value);
    if (size > pageLimits::LONGEST_VARIABLE) return nullptr;
    budget_.addAppliedStyle(size);
    return value;
  }

  // A table's grid is made here, with a place for every column of every row. Each table inside
  // another multiplies the work of laying out the outer one.
  void init() override {
    // The root's is the first, once litehtml has made every box of the document.
    if (!this->parent()) budget_.addElements(anonymousBoxes(*this));
    if (isTable(*this)) {
      int depth = 1;
      for (auto outer = this->parent(); outer; outer = outer->parent()) depth += isTable(*outer);
      if (depth > pageLimits::NESTED_TABLES) {
        throw PageRefused(
            fmt::format("its tables nest more than {} deep", pageLimits::NESTED_TABLES));
      }
      budget_.addTableCells(gridPlaces());
    }
    Element::init();
  }

 private:
  void applyIndexed(const litehtml::css& stylesheet) {
    if constexpr (std::is_same_v<Element, litehtml::el_anchor>) {
      if (this->get_attr("href")) this->m_pseudo_classes.push_back("link");
    }
    this->remove_before_after();
    const auto& selectors = stylesheet.selectors();
    SelectorIndex& index = meter_.indexOf(stylesheet);
    std::vector<int> keys = meter_.keys.of(*this);
    const std::vector<int>& candidates = index.candidates(
        keys, meter_.holders.empty() ? nullptr : &meter_.holders.back(), meter_.keys);
    budget_.spend(1 + static_cast<long>((candidates.size() + this->m_class_values.size()) / 16));
    for (const int i : candidates) {
      const litehtml::css_selector::ptr& selector = selectors[i];
      const int matched = this->select(*selector, false);
      if (matched == litehtml::select_no_match) continue;
      auto used = std::make_unique<litehtml::used_selector>(selector, false);
      if (selector->is_media_valid()) {
        litehtml::element::ptr target = this->shared_from_this();
        if (matched & litehtml::select_match_pseudo_class && !this->select(*selector, true)) {
          target = nullptr;
        } else if (matched & litehtml::select_match_with_after) {
          target = pseudoElement(true);
        } else if (matched & litehtml::select_match_with_before) {
          target = pseudoElement(false);
        } else {
          used->m_used = true;
        }
        if (target) {
          budget_.addAppliedStyle(selector->m_style.size());
          // This element's add_style notes what it reads; litehtml's ::before and ::after do not.
          if (target.get() != this) meter_.reading(selector->m_style);
          const auto firstBefore = firstChildOf(*target);
          if (target.get() != this) {
            budget_.mayMakeElements(std::max(static_cast<long>(target->get_children_count()),
                                             contentAtMost(selector->m_style)));
          }
          target->add_style(selector->m_style, selector->m_baseurl);
          // A ::before or ::after with content makes its words and blanks over again.
          if (target.get() != this && firstChildOf(*target) != firstBefore) {
            budget_.addElements(static_cast<long>(target->get_children_count()));
          }
        }
      }
      this->m_used_styles.push_back(std::move(used));
    }
    meter_.keys.enter(keys);
    meter_.holders.push_back(std::move(keys));
    for (const auto& child : this->m_children) {
      if (child->get_display() != litehtml::display_inline_text) {
        child->apply_stylesheet(stylesheet);
      }
    }
    meter_.keys.leave(meter_.holders.back());
    meter_.holders.pop_back();
  }
  // The element's ::before or ::after, which litehtml makes once a rule is given to it.
  litehtml::element::ptr pseudoElement(bool after) {
    const auto& children = this->m_children;
    const litehtml::element* made =
        children.empty() ? nullptr : (after ? children.back() : children.front()).get();
    const std::string_view tag = after ? "::after" : "::before";
    if (!made || made->get_tagName() != tag) budget_.addElements(1);
    return after ? this->get_element_after() : this->get_element_before();
  }
  // What the content that these declarations give this element's ::before or ::after can make,
  // at most: an element of each word and blank of its strings, of each picture, and of each word
  // and blank of an attribute of this element that it names; before litehtml makes them all at
  // once.
  long contentAtMost(std::string_view declarations) const {
    const auto count = [](std::string_view text, std::string_view part) {
      long found = 0;
      for (auto at = text.find(part); at != text.npos; at = text.find(part, at + part.size())) {
        ++found;
      }
      return found;
    };
    const auto piecesOf = [&](std::string_view text) {
      return 1 + 2 * (count(text, " ") + count(text, "\t"));
    };
    long attribute = 0;
    if (const long named = count(declarations, "attr(")) {
      for (const auto& [name, value] : this->m_attrs)
        attribute = std::max(attribute, piecesOf(value));
      attribute *= named;
    }
    return piecesOf(declarations) + count(declarations, "url(") + attribute;
  }
  // Once every element's style is known, what litehtml will do to make whole the tables of parts
  // that lack what should hold them or what they should hold: it moves each such part into a box
  // of its own, and each run of what a part should not hold, one by one out of all its siblings.
  static long tableFixSteps(litehtml::element& root) {
    using namespace litehtml;
    // What each part should be held by, and what it should hold.
    const auto holder = [](style_display display) -> std::optional<style_display> {
      switch (display) {
        case display_table_cell: return display_table_row;
        case display_table_row: return display_table_row_group;
        case display_table_row_group:
        case display_table_header_group:
        case display_table_footer_group: return display_table;
        default: return std::nullopt;
      }
    };
    const auto held = [](style_display display) -> std::optional<style_display> {
      switch (display) {
        case display_table:
        case display_inline_table: return display_table_row_group;
        case display_table_row_group:
        case display_table_header_group:
        case display_table_footer_group: return display_table_row;
        case display_table_row: return display_table_cell;
        default: return std::nullopt;
      }
    };
    long steps = 0;
    std::vector<element*> pending{&root};
    while (!pending.empty()) {
      element& part = *pending.back();
      pending.pop_back();
      const long siblings =
          part.parent() ? static_cast<long>(part.parent()->get_children_count()) : 0;
      const auto holds = holder(part.get_display());
      const auto parentDisplay = part.parent() ? part.parent()->get_display() : display_none;
      if (holds && parentDisplay != *holds && parentDisplay != display_inline_table) {
        steps += siblings;
      }
      const auto holdsOnly = held(part.get_display());
      const long children = static_cast<long>(part.get_children_count());
      long strays = 0;
      for (long i = 0; i < children; ++i) {
        const auto child = part.get_child(static_cast<int>(i));
        strays += holdsOnly && child->get_display() != *holdsOnly && !child->is_table_skip();
        pending.push_back(child.get());
      }
      steps += strays * children;
    }
    return steps / 16;
  }
  static litehtml::element::ptr firstChildOf(litehtml::element& element) {
    return element.get_children_count() > 0 ? element.get_child(0) : nullptr;
  }
  // The boxes that litehtml put around what the parts of tables hold, or around those parts, as
  // CSS has a table made whole; they are plain tags of no name.
  static long anonymousBoxes(litehtml::element& root) {
    long boxes = 0;
    std::vector<litehtml::element*> pending{&root};
    while (!pending.empty()) {
      litehtml::element& element = *pending.back();
      pending.pop_back();
      boxes += !*element.get_tagName() && dynamic_cast<litehtml::html_tag*>(&element);
      for (int i = 0; i < static_cast<int>(element.get_children_count()); ++i) {
        pending.push_back(element.get_child(i).get());
      }
    }
    return boxes;
  }
  static bool isTable(const litehtml::element& element) {
    const auto display = element.get_display();
    return display == litehtml::display_table || display == litehtml::display_inline_table;
  }

  // A match compares each of the selector's classes with each of the element's, reads the whole
  // value of an attribute that it compares, and counts siblings for :nth-child and the like. Some
  // sixteen comparisons take a step.
  long matchSteps(const litehtml::css_element_selector& selector) const {
    std::size_t compared = 0;
    for (const auto& condition : selector.m_attrs) {
      switch (condition.condition) {
        case litehtml::select_equal:
          // Only a class has names to compare with each of the element's.
          if constexpr (std::is_base_of_v<litehtml::html_tag, Element>) {
            compared += condition.class_val.size() * this->m_class_values.size();
          }
          break;
        case litehtml::select_pseudo_class:
          if (condition.val.find("child") != std::string::npos ||
              condition.val.find("of-type") != std::string::npos) {
            if (const auto parent = this->parent()) compared += parent->get_children_count();
          }
          break;
        case litehtml::select_contain_str:
        case litehtml::select_end_str:
          if (const char* value = this->get_attr(condition.attribute.c_str())) {
            compared += std::strlen(value) / 32;
          }
          break;
        default: break;
      }
    }
    return 1 + static_cast<long>(compared / 16);
  }

  long gridPlaces() {
    litehtml::go_inside_table tables;
    litehtml::table_rows_selector rows;
    litehtml::table_cells_selector cells;
    long rowCount = 0;
    long widest = 0;
    long spanningDown = 0;
    litehtml::elements_iterator rowIterator(this->shared_from_this(), &tables, &rows);
    for (auto row = rowIterator.next(false); row; row = rowIterator.next(false)) {
      ++rowCount;
      long columns = 0;
      litehtml::elements_iterator cellIterator(row, &tables, &cells);
      for (auto cell = cellIterator.next(); cell; cell = cellIterator.next(false)) {
        budget_.spend();
        columns += std::atol(cell->get_attr("colspan", "1"));
        if (std::atol(cell->get_attr("rowspan", "1")) != 1) ++spanningDown;
      }
      widest = std::max(widest, columns);
    }
    return rowCount * (widest + spanningDown);
  }

  PageBudget& budget_;
  Meter& meter_;
};

// A style sheet in the page is checked, and written out as litehtml is to read it. litehtml makes
// an element of each word and blank of its text, of which only the text is kept.
class MeteredStyle final : public litehtml::el_style {
 public:
  MeteredStyle(const litehtml::document::ptr& document, Meter& meter)
      : el_style(document), meter_(meter) {}

  bool appendChild(const ptr& element) override {
    element->get_text(text_);
    return true;
  }
  void parse_attributes() override {
    get_document()->add_stylesheet(meter_.budget.addStyleSheet(text_, meter_.names).c_str(),
                                   nullptr, get_attr("media"));
  }

 private:
  Meter& meter_;
  std::string text_;
};

template <class Element>
litehtml::element::ptr metered(const litehtml::document::ptr& document, Meter& meter) {
  return std::make_shared<Metered<Element>>(document, meter);
}

// The kinds that litehtml would make for these tags; every other tag is a plain one.
litehtml::element::ptr meteredElement(std::string_view tag, const litehtml::document::ptr& document,
                                      Meter& meter) {
  using Make = litehtml::element::ptr (*)(const litehtml::document::ptr&, Meter&);
  static const std::map<std::string_view, Make> KINDS{
      {"br", metered<litehtml::el_break>},  {"p", metered<litehtml::el_para>},
      {"img", metered<litehtml::el_image>}, {"table", metered<litehtml::el_table>},
      {"td", metered<litehtml::el_td>},     {"th", metered<litehtml::el_td>},
      {"link", metered<litehtml::el_link>}, {"title", metered<litehtml::el_title>},
      {"a", metered<litehtml::el_anchor>},  {"tr", metered<litehtml::el_tr>},
      {"base", metered<litehtml::el_base>}, {"body", metered<litehtml::el_body>},
      {"div", metered<litehtml::el_div>},   {"script", metered<litehtml::el_script>},
      {"font", metered<litehtml::el_font>}, {"li", metered<ListItem>},
  };
  if (tag == "style") return std::make_shared<MeteredStyle>(document, meter);
  const auto found = KINDS.find(tag);
  return (found == KINDS.end() ? metered<litehtml::html_tag> : found->second)(document, meter);
}

}  // namespace

// Answers what litehtml asks about the document and its resources.
class HtmlPage::Container final : public HtmlPainter {
 public:
  Container(std::shared_ptr<const PageDocument> read, const PageResources& resources,
            const PageBudget& spent, const std::atomic<bool>* cancelled, PageSheets sheets)
      : read(std::move(read)), documentUrl(this->read->url), resources(resources) {
    budget = spent;
    budget.newLayout();
    budget.startSpending(cancelled);
    if (sheets == PageSheets::AsUsed) meter.names = &this->read->names;
    context.load_master_stylesheet(DEFAULT_STYLE);
  }

  void layOut(double width, double height) {
    try {
      // The viewport tag is known only after a first reading, and the styles depend on it.
      const auto fit = [&] {
        zoom = viewportWidth > 0 && width >= 1 ? width / viewportWidth : 1;
        client = {0, 0, static_cast<int>(std::lround(width / zoom)),
                  static_cast<int>(std::lround(height / zoom))};
      };
      fit();
      parse();
      if (viewportWidth > 0) {
        fit();
        parse();
      }
      document->render(client.width);
      PaintWork painting(client, document->height());
      painting.walk(*document->root());
      const PaintWork::Band costliest = painting.costliest();
      budget.addPainting(static_cast<long>(costliest.zIndexSteps),
                         static_cast<long>(costliest.clippedDrawings), costliest.fillsOver);
      layout = {.title = title,
                .height = document->height() * zoom,
                .zoom = zoom,
                .baseUrl = baseUrl,
                .missing = {missing.begin(), missing.end()},
                .taps = PageTaps(*document->root())};
      // What came after the last counted step counts too.
      PageBudget::checkMemory();
    } catch (const std::bad_alloc&) {
      budget.stopSpending();
      throw PageRefused("it needs more memory than there is");
    } catch (...) {
      budget.stopSpending();
      throw;
    }
    budget.stopSpending();
  }

  std::string resolve(const std::string& link, const std::string& base = "") const {
    return Url::resolve(base.empty() ? baseUrl : base, link).value_or(link);
  }
  const PageBudget& spent() const { return budget; }

  const std::shared_ptr<const PageDocument> read;
  const std::string documentUrl;
  const PageResources resources;
  std::string title;
  double zoom = 1;
  litehtml::position client;
  std::set<std::string> missing;
  litehtml::context context;
  litehtml::document::ptr document;
  PageLayout layout;

 private:
  void parse() {
    baseUrl = documentUrl;
    missing.clear();
    imported.clear();
    document.reset();
    meter.indexes.clear();
    meter.keys.clear();
    meter.holders.clear();
    budget.newReading();
    budget.addElements(read->elements);
    // litehtml's parser counts no steps, and takes no more than our own reading of the same
    // document took, which it reads with no error: a page that would reach its memory's limit in
    // there is refused before.
    if (chargedAccount && chargedAccount->left() <= read->readingBytes) {
      throw PageRefused(
          fmt::format("it takes more than {} MiB of memory", chargedAccount->limit() >> 20));
    }
    // litehtml keeps the parser's tree in its own hands while it builds its elements from it.
    budget.holdRefusals();
    document = litehtml::document::createFromUTF8(read->html.c_str(), this, &context);
  }

  // Null until it has come, and also when it could not be had.
  const std::string* resource(const std::string& url) {
    if (const auto found = resources.find(url); found != resources.end()) {
      return found->second ? found->second.get() : &NOTHING;
    }
    if (resources.size() + missing.size() < MOST_RESOURCES) missing.insert(url);
    return nullptr;
  }

  // Pictures are decoded while the page is laid out, never while it is drawn.
  const Surface* image(const char* source, const char* base) override {
    if (!source || !*source) return nullptr;
    const std::string url = resolve(source, base ? base : "");
    auto decoded = images.find(url);
    if (decoded == images.end()) {
      const std::string* bytes = budget.spending() ? resource(url) : nullptr;
      if (!bytes) return nullptr;
      decoded = images.emplace(url, decodePicture(*bytes)).first;
    }
    return decoded->second ? &*decoded->second : nullptr;
  }

  std::optional<Surface> decodePicture(const std::string& bytes) {
    if (bytes.size() > pageLimits::PICTURE_BYTES) {
      throw PageRefused(fmt::format("a picture is larger than {} MiB",
                                    pageLimits::PICTURE_BYTES / (1024 * 1024)));
    }
    // Only a GIF's first picture is shown, so only that one is decoded, and only the chunks of a
    // PNG that make its pixels.
    const std::string still = bytes.starts_with("GIF8")      ? firstFrameOfGif(bytes)
                              : bytes.starts_with("\x89PNG") ? pixelChunksOfPng(bytes)
                                                             : "";
    const long scans = bytes.starts_with("\xFF\xD8") ? scansOfJpeg(bytes) : 1;
    // The decoder asks for the size from inside C, where nothing may be thrown.
    std::exception_ptr refused;
    auto decoded = decodeImage(still.empty() ? bytes : still, [&](int width, int height) {
      try {
        budget.addPicture(width, height, scans);
        return true;
      } catch (const PageRefused&) {
        refused = std::current_exception();
        return false;
      }
    });
    if (refused) std::rethrow_exception(refused);
    budget.spend(decoded ? decoded->width() * decoded->height() / 256 : 1);
    return decoded;
  }

  void import_css(std::string& text, const std::string& named, std::string& base) override {
    std::string link = named;
    // litehtml leaves the quotes of an @import on.
    std::erase_if(link, [](char c) { return c == '"' || c == '\''; });
    base = resolve(link, base);
    // Each sheet counts once, or two that import each other would never end.
    if (!imported.insert(base).second) return;
    if (const std::string* bytes = resource(base)) {
      text = budget.addStyleSheet(validUtf8(*bytes), meter.names);
    }
  }

  litehtml::element::ptr create_element(const char* tag, const litehtml::string_map& attributes,
                                        const litehtml::document::ptr& owner) override {
    const auto attribute = [&](const char* name) {
      const auto found = attributes.find(name);
      return found == attributes.end() ? "" : found->second;
    };
    if (std::string_view(tag) == "meta" && attribute("name") == "viewport") {
      const std::string content = attribute("content");
      if (const auto key = content.find("width="); key != content.npos) {
        const long width = std::strtol(content.c_str() + key + 6, nullptr, 10);
        viewportWidth = width >= 100 && width <= 4000 ? static_cast<int>(width) : 0;
      }
    }
    budget.spend();
    return meteredElement(tag, owner, meter);
  }

  void set_caption(const char* caption) override {
    title = caption;
    litehtml::trim(title);
  }
  void set_base_url(const char* url) override {
    if (url) baseUrl = resolve(url, documentUrl);
  }
  void get_client_rect(litehtml::position& rect) const override { rect = client; }
  // litehtml asks this once it has let go of the parser's tree, so from here on a page that costs
  // too much may be refused at once.
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = client.width;
    media.height = media.device_height = client.height;
    media.color = 8;
    media.resolution = 96;
    const_cast<PageBudget&>(budget).resumeRefusals();
  }
  void get_language(std::string& language, std::string& culture) const override {
    language = "ja";
    culture = "JP";
  }
  // There is no cursor, and links are looked up by linkAt().
  void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
  void set_cursor(const char*) override {}

  static inline const std::string NOTHING;

  Meter meter{budget, *this};
  std::string baseUrl;
  int viewportWidth = 0;
  std::set<std::string> imported;
  std::map<std::string, std::optional<Surface>> images;
};

// The address of the sheet that an @import rule brings, as litehtml reads it and the container
// takes the quotes off it.
std::string importedBy(std::string_view rule) {
  std::string rest(rule.substr(std::string_view("@import").size()));
  if (!rest.empty() && rest.back() == ';') rest.pop_back();
  litehtml::trim(rest);
  litehtml::string_vector tokens;
  litehtml::split_string(rest, tokens, " ", "", "(\"");
  if (tokens.empty()) return "";
  std::string url;
  litehtml::css::parse_css_url(tokens.front(), url);
  if (url.empty()) url = tokens.front();
  std::erase_if(url, [](char c) { return c == '"' || c == '\''; });
  return url;
}

std::shared_ptr<const PageDocument> readPageDocument(const HttpResponse& response,
                                                     PageBudget& spent) {
  PageDocument read{.url = response.url,
                    .html = {},
                    .names = {},
                    .elements = 0,
                    .readingBytes = 0,
                    .resources = {}};
  spent.startSpending(nullptr);
  try {
    std::vector<DocumentReference> references;
    {
      // What our own parse takes at its peak, which litehtml's of what it wrote takes no more of.
      MemoryAccount reading(pageLimits::PAGE_MEMORY_BYTES);
      const Charging charging(&reading);
      read.html = boundedDocument(decodedText(response), &read.names, &references, &read.elements);
      read.readingBytes = std::max(reading.peak(), 0L);
    }
    // As the container resolves them: a sheet's link against the base of the elements before it,
    // since litehtml reads it there, and the rest against the document's last base.
    std::set<std::string> named;
    const auto name = [&](const std::string& link, const std::string& base) {
      if (link.empty() || read.resources.size() + 1 >= MOST_RESOURCES) return;
      std::string url = Url::resolve(base, link).value_or(link);
      if (named.insert(url).second) read.resources.push_back(std::move(url));
    };
    using Kind = DocumentReference::Kind;
    std::string base = response.url;
    for (const DocumentReference& reference : references) {
      if (reference.kind == Kind::Base) {
        base = Url::resolve(response.url, reference.text).value_or(reference.text);
      } else if (reference.kind == Kind::StyleSheet) {
        std::string link = reference.text;
        std::erase_if(link, [](char c) { return c == '"' || c == '\''; });
        name(link, base);
      }
    }
    for (const DocumentReference& reference : references) {
      if (reference.kind == Kind::Picture) name(reference.text, base);
      if (reference.kind != Kind::Style) continue;
      for (const std::string& rule : readStyleSheet(reference.text).imports) {
        name(importedBy(rule), base);
      }
    }
  } catch (...) {
    spent.stopSpending();
    throw;
  }
  spent.stopSpending();
  return std::make_shared<const PageDocument>(std::move(read));
}

HtmlPage::HtmlPage(const HttpResponse& response, const PageResources& resources, double width,
                   double height, const PageBudget& spent, const std::atomic<bool>* cancelled,
                   PageSheets sheets)
    : memory_(std::make_shared<MemoryAccount>(pageLimits::PAGE_MEMORY_BYTES)) {
  const Charging charging(memory_);
  PageBudget budget = spent;
  auto read = readPageDocument(response, budget);
  container_ = std::make_unique<Container>(std::move(read), resources, budget, cancelled, sheets);
  container_->layOut(width, height);
}

HtmlPage::HtmlPage(std::shared_ptr<const PageDocument> document, const PageResources& resources,
                   double width, double height, const PageBudget& spent,
                   const std::atomic<bool>* cancelled, PageSheets sheets)
    : memory_(std::make_shared<MemoryAccount>(pageLimits::PAGE_MEMORY_BYTES)) {
  const Charging charging(memory_);
  container_ =
      std::make_unique<Container>(std::move(document), resources, spent, cancelled, sheets);
  container_->layOut(width, height);
}

// On whichever thread lets go of it last, what it held is given back to it.
HtmlPage::~HtmlPage() {
  const Charging charging(memory_);
  container_.reset();
}

const PageBudget& HtmlPage::budget() const { return container_->spent(); }

const PageLayout& HtmlPage::layout() const { return container_->layout; }

void HtmlPage::draw(Pen& pen, double top, double height, const std::atomic<bool>* cancelled) const {
  const double zoom = container_->zoom;
  litehtml::position shown = container_->client;
  shown.height = static_cast<int>(std::ceil(height / zoom));
  const Charging charging(memory_);
  cairo_save(pen);
  cairo_scale(pen, zoom, zoom);
  container_->draw(*container_->document, pen, static_cast<int>(top / zoom), shown, cancelled);
  cairo_restore(pen);
  PageBudget::checkMemory();
}

}  // namespace rt

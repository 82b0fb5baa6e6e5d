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
  ul { list-style-type: disc }
  ol { list-style-type: decimal }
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

litehtml::element::ptr findAnchor(const litehtml::element::ptr& element, const std::string& name) {
  if (name == element->get_attr("id", "") || name == element->get_attr("name", "")) return element;
  for (int i = 0; i < static_cast<int>(element->get_children_count()); ++i) {
    if (auto found = findAnchor(element->get_child(i), name)) return found;
  }
  return nullptr;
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

// How far above and below where litehtml paints an element, from the top that it is given, the
// element and all that it holds paint, known once the page is laid out: litehtml walks every
// element in every band, and one that paints nothing in the band is not walked.
class Banded {
 public:
  void paintsBetween(int top, int bottom) { top_ = top, bottom_ = bottom; }
  // Anywhere in any band, as what is fixed to the view.
  void paintsAnywhere() {
    top_ = std::numeric_limits<int>::min(), bottom_ = std::numeric_limits<int>::max();
  }

 protected:
  bool outside(int y, const litehtml::position* clip) const {
    return clip && (static_cast<long>(y) + bottom_ <= clip->top() ||
                    static_cast<long>(y) + top_ >= clip->bottom());
  }

 private:
  int top_ = std::numeric_limits<int>::min();
  int bottom_ = std::numeric_limits<int>::max();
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
          target = this->get_element_after();
        } else if (matched & litehtml::select_match_with_before) {
          target = this->get_element_before();
        } else {
          used->m_used = true;
        }
        if (target) {
          budget_.addAppliedStyle(selector->m_style.size());
          // This element's add_style notes what it reads; litehtml's ::before and ::after do not.
          if (target.get() != this) meter_.reading(selector->m_style);
          target->add_style(selector->m_style, selector->m_baseurl);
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

// A style sheet in the page is checked, and written out as litehtml is to read it.
class MeteredStyle final : public litehtml::el_style {
 public:
  MeteredStyle(const litehtml::document::ptr& document, Meter& meter)
      : el_style(document), meter_(meter) {}

  bool appendChild(const ptr& element) override {
    element->get_text(text_);
    return el_style::appendChild(element);
  }
  void parse_attributes() override {
    get_document()->add_stylesheet(meter_.budget.addStyleSheet(text_, meter_.names).c_str(),
                                   nullptr, get_attr("media"));
  }

 private:
  Meter& meter_;
  std::string text_;
};

// A list's first number as the HTML standard reads an integer: blanks, a sign and digits, else
// the default; and then within what litehtml's numbers hold.
int listStart(const char* value) {
  constexpr long long MOST = std::numeric_limits<int>::max();
  constexpr long long LEAST = std::numeric_limits<int>::min();
  if (!value) return 1;
  const char* at = value;
  while (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\f' || *at == '\r') ++at;
  const bool negative = *at == '-';
  if (*at == '-' || *at == '+') ++at;
  if (*at < '0' || *at > '9') return 1;
  long long number = 0;
  for (; *at >= '0' && *at <= '9'; ++at) number = std::min(number * 10 + (*at - '0'), MOST + 1);
  return static_cast<int>(std::clamp(negative ? -number : number, LEAST, MOST));
}

// A list item that numbers itself and its siblings among their parent's in one pass, which
// litehtml's own does but does not publish, and whose marker is written as browsers write it.
class ListItem : public litehtml::html_tag {
 public:
  using html_tag::html_tag;

  int render(int x, int y, int width, bool secondPass) override {
    if (m_list_style_type >= litehtml::list_style_type_armenian && !numbered_) numberSiblings();
    // Roman numerals go up to 3999 and letters begin at 1; any other number is written in digits,
    // as litehtml would otherwise write two million letters for one of the largest.
    const auto type = m_list_style_type;
    const bool roman = type == litehtml::list_style_type_lower_roman ||
                       type == litehtml::list_style_type_upper_roman;
    const bool lettered = type == litehtml::list_style_type_lower_alpha ||
                          type == litehtml::list_style_type_lower_latin ||
                          type == litehtml::list_style_type_upper_alpha ||
                          type == litehtml::list_style_type_upper_latin ||
                          type == litehtml::list_style_type_lower_greek;
    if (numbered_ && ((roman && (number_ < 1 || number_ > 3999)) || (lettered && number_ < 1))) {
      m_list_style_type = litehtml::list_style_type_decimal;
    }
    return html_tag::render(x, y, width, secondPass);
  }

 private:
  void numberSiblings() {
    const auto parent = this->parent();
    if (!parent) return;
    long long number = listStart(parent->get_attr("start"));
    for (int i = 0; i < static_cast<int>(parent->get_children_count()); ++i) {
      const auto child = parent->get_child(i);
      if (std::string_view(child->get_tagName()) != "li") continue;
      if (auto* item = dynamic_cast<ListItem*>(child.get()); item && !item->numbered_) {
        item->numbered_ = true;
        item->number_ = static_cast<int>(number);
        item->set_attr("list_index", std::to_string(number).c_str());
      }
      // The numbers after the largest stay at it.
      number = std::min<long long>(number + 1, std::numeric_limits<int>::max());
    }
  }

  bool numbered_ = false;
  int number_ = 0;
};

// What painting a band costs beyond one look at each element, which is known once the page is
// laid out. litehtml paints each box that holds positioned elements by walking its children, and
// the children of each that is not positioned, inside, once for each z-index among the positioned
// ones; Cairo works out every clip around a thing again each time that it draws one, which for a
// clip with rounded corners is a shape to cut out, where a plain box is cheap; and each background,
// picture and border fills its box, however many lie over one another.
class PaintWork {
 public:
  // Of the view, whose bands are a view and a half high, in the page's own lengths.
  PaintWork(const litehtml::position& client, int pageHeight)
      : width_(std::max(client.width, 1)),
        sliceHeight_(std::max(client.height / 2, 1)),
        slices_(static_cast<std::size_t>(std::max(pageHeight, 0) / sliceHeight_ + 1)) {}

  long zIndexSteps = 0;      // Children looked at, in the walks for each z-index.
  long clippedDrawings = 0;  // Elements, each times the rounded clips around it.

  // What the walk of an element found.
  struct Walked {
    long looked = 0;  // The children that a walk of it looks at.
    // What it and all that it holds paint, from the top of the page; nullopt for what may paint
    // anywhere.
    std::optional<std::pair<long, long>> paints;
  };

  // The children that a walk of the element looks at are its own, and those inside each that is
  // not positioned. litehtml paints it at (x, y) from the top of the page with its own position,
  // and what it holds from where it lies, but for the rows and cells of a table, which lie in the
  // table.
  Walked walk(litehtml::element& element, int roundedClips, int x = 0, int y = 0) {
    auto* tag = dynamic_cast<litehtml::html_tag*>(&element);
    litehtml::position box = element.get_position();
    box.x += x;
    box.y += y;
    litehtml::position filled = box;
    if (tag) {
      filled += Inside::padding(*tag);
      filled += Inside::borders(*tag);
      if (fills(*tag)) addFill(filled);
    }
    // Glyphs and a list item's marker may reach beyond their box, by less than twice the font.
    const long reach = 2L * std::max(element.get_font_size(), fontAround_) + 2;
    Walked walked{0, std::pair{filled.top() - reach, filled.bottom() + reach}};
    if (element.get_element_position() == litehtml::element_position_fixed) walked.paints.reset();

    const auto display = element.get_display();
    const bool rowsOrGroup = display == litehtml::display_table_row ||
                             display == litehtml::display_table_row_group ||
                             display == litehtml::display_table_header_group ||
                             display == litehtml::display_table_footer_group;
    const int inside = roundedClips + (tag && clipsRounded(*tag));
    const int fontAround =
        std::exchange(fontAround_, std::max(element.get_font_size(), fontAround_));
    for (int i = 0; i < static_cast<int>(element.get_children_count()); ++i) {
      const litehtml::element::ptr child = element.get_child(i);
      ++walked.looked;
      if (!child->is_white_space()) clippedDrawings += inside;
      // litehtml paints nothing of one that is not shown.
      if (!child->is_visible()) continue;
      const Walked below =
          rowsOrGroup ? walk(*child, inside, x, y) : walk(*child, inside, box.x, box.y);
      if (!child->is_positioned()) walked.looked += below.looked;
      if (!below.paints) {
        walked.paints.reset();
      } else if (walked.paints) {
        walked.paints->first = std::min(walked.paints->first, below.paints->first);
        walked.paints->second = std::max(walked.paints->second, below.paints->second);
      }
    }
    fontAround_ = fontAround;
    if (tag) {
      std::set<int> zIndexes;
      for (const auto& positioned : Inside::positioned(*tag))
        zIndexes.insert(positioned->get_zindex());
      zIndexSteps += static_cast<long>(zIndexes.size()) * walked.looked;
    }
    if (auto* banded = dynamic_cast<Banded*>(&element)) {
      // From the top that litehtml gives it, where the page's top lies at y.
      if (walked.paints && walked.paints->first - y > std::numeric_limits<int>::min() &&
          walked.paints->second - y < std::numeric_limits<int>::max()) {
        banded->paintsBetween(static_cast<int>(walked.paints->first - y),
                              static_cast<int>(walked.paints->second - y));
      } else {
        banded->paintsAnywhere();
      }
    }
    return walked;
  }

  // How many times over, at most, the boxes that fill fill a band.
  double fillsOver() const {
    double most = 0;
    for (std::size_t i = 0; i < slices_.size(); ++i) {
      double filled = 0;
      for (std::size_t j = i; j < std::min(i + BAND_SLICES, slices_.size()); ++j) {
        filled += slices_[j];
      }
      most = std::max(most, filled);
    }
    return most / (static_cast<double>(width_) * sliceHeight_ * BAND_SLICES);
  }

 private:
  static constexpr std::size_t BAND_SLICES = 3;  // Each half a view high.

  // What litehtml's elements keep to themselves.
  struct Inside : litehtml::html_tag {
    static const litehtml::elements_vector& positioned(const litehtml::html_tag& tag) {
      return tag.*(&Inside::m_positioned);
    }
    static const litehtml::css_borders& cssBorders(const litehtml::html_tag& tag) {
      return tag.*(&Inside::m_css_borders);
    }
    static const litehtml::margins& padding(const litehtml::element& element) {
      return element.*(&Inside::m_padding);
    }
    static const litehtml::margins& borders(const litehtml::element& element) {
      return element.*(&Inside::m_borders);
    }
  };

  static bool clipsRounded(const litehtml::html_tag& tag) {
    if (tag.get_overflow() <= litehtml::overflow_visible) return false;
    const litehtml::css_border_radius& radius = Inside::cssBorders(tag).radius;
    return std::ranges::any_of(
        std::array{&radius.top_left_x, &radius.top_left_y, &radius.top_right_x, &radius.top_right_y,
                   &radius.bottom_right_x, &radius.bottom_right_y, &radius.bottom_left_x,
                   &radius.bottom_left_y},
        [](const litehtml::css_length* length) { return length->val() > 0; });
  }

  // A background, a picture or a border.
  static bool fills(litehtml::html_tag& tag) {
    const litehtml::margins& borders = Inside::borders(tag);
    return tag.get_background(true) || std::string_view(tag.get_tagName()) == "img" ||
           borders.left > 0 || borders.right > 0 || borders.top > 0 || borders.bottom > 0;
  }

  // Of what is filled, only the part within the view's width is painted.
  void addFill(const litehtml::position& box) {
    const double wide = std::min(box.right(), width_) - std::max(box.left(), 0);
    if (wide <= 0 || box.height <= 0) return;
    const long top = std::max(box.top(), 0);
    const long bottom =
        std::min<long>(box.bottom(), static_cast<long>(slices_.size()) * sliceHeight_);
    for (long at = top; at < bottom;) {
      const long slice = at / sliceHeight_;
      const long end = std::min(bottom, (slice + 1) * sliceHeight_);
      slices_[slice] += wide * static_cast<double>(end - at);
      at = end;
    }
  }

  int fontAround_ = 0;  // The largest font of the elements around the one walked.
  int width_;
  int sliceHeight_;
  std::vector<double> slices_;  // What is filled in each half of a view, from the top.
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
  // Reading the document counts against the budget as well, though it cannot be interrupted.
  Container(const HttpResponse& response, const PageResources& resources, const PageBudget& spent,
            const std::atomic<bool>* cancelled, PageSheets sheets)
      : documentUrl(response.url), resources(resources) {
    budget = spent;
    budget.newLayout();
    budget.startSpending(cancelled);
    if (sheets == PageSheets::AsUsed) meter.names = &names;
    try {
      const long before = chargedAccount ? chargedAccount->held() : 0;
      html = boundedDocument(decodedText(response), &names);
      if (chargedAccount) readingBytes = std::max(chargedAccount->peak() - before, 0L);
    } catch (...) {
      budget.stopSpending();
      throw;
    }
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
      painting.walk(*document->root(), 0);
      budget.addPainting(painting.zIndexSteps, painting.clippedDrawings, painting.fillsOver());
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

  std::string html;
  const std::string documentUrl;
  const PageResources resources;
  std::string title;
  double zoom = 1;
  litehtml::position client;
  std::set<std::string> missing;
  litehtml::context context;
  litehtml::document::ptr document;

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
    // litehtml's parser counts no steps, and takes no more than our own reading of the same
    // document took, which it reads with no error: a page that would reach its memory's limit in
    // there is refused before.
    if (chargedAccount && chargedAccount->held() + readingBytes >= chargedAccount->limit()) {
      throw PageRefused(
          fmt::format("it takes more than {} MiB of memory", chargedAccount->limit() >> 20));
    }
    // litehtml keeps the parser's tree in its own hands while it builds its elements from it.
    budget.holdRefusals();
    document = litehtml::document::createFromUTF8(html.c_str(), this, &context);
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

  DocumentNames names;
  // What our own reading of the document took of the heap at its peak.
  long readingBytes = 0;
  Meter meter{budget, *this};
  std::string baseUrl;
  int viewportWidth = 0;
  std::set<std::string> imported;
  std::map<std::string, std::optional<Surface>> images;
};

HtmlPage::HtmlPage(const HttpResponse& response, const PageResources& resources, double width,
                   double height, const PageBudget& spent, const std::atomic<bool>* cancelled,
                   PageSheets sheets)
    : memory_(std::make_shared<MemoryAccount>(pageLimits::PAGE_MEMORY_BYTES)) {
  const Charging charging(memory_);
  container_ = std::make_unique<Container>(response, resources, spent, cancelled, sheets);
  container_->layOut(width, height);
}

// On whichever thread lets go of it last, what it held is given back to it.
HtmlPage::~HtmlPage() {
  const Charging charging(memory_);
  container_.reset();
}

std::vector<std::string> HtmlPage::missingResources() const {
  return {container_->missing.begin(), container_->missing.end()};
}

const PageBudget& HtmlPage::budget() const { return container_->spent(); }

const std::string& HtmlPage::title() const { return container_->title; }

double HtmlPage::height() const { return container_->document->height() * container_->zoom; }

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

std::optional<std::string> HtmlPage::linkAt(Point point, double scroll) const {
  const auto css = [&](double length) { return static_cast<int>(length / container_->zoom); };
  auto element = container_->document->root()->get_element_by_point(
      css(point.x), css(point.y + scroll), css(point.x), css(point.y));
  for (; element; element = element->parent()) {
    const char* href = element->get_attr("href");
    if (!href || std::string_view(element->get_tagName()) != "a") continue;
    std::string link = href;
    litehtml::trim(link);
    return link;
  }
  return std::nullopt;
}

std::string HtmlPage::resolve(const std::string& link) const { return container_->resolve(link); }

double HtmlPage::topOf(const std::string& anchor) const {
  const auto element = findAnchor(container_->document->root(), anchor);
  return element ? element->get_placement().y * container_->zoom : 0;
}

}  // namespace rt

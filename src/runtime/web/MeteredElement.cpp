#include "runtime/web/MeteredElement.h"

#include <fmt/core.h>
#include <glib.h>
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
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "runtime/web/HtmlPainter.h"
#include "runtime/web/ListItem.h"
#include "runtime/web/PageBudget.h"
#include "runtime/web/PageLimits.h"
#include "runtime/web/PaintWork.h"

namespace rt {

void Meter::reading(std::string_view declarations) {
  long references = 0;
  for (auto at = declarations.find("var("); at != declarations.npos;
       at = declarations.find("var(", at + 4)) {
    ++references;
  }
  substitutionsLeft = pageLimits::SUBSTITUTIONS + 4 * references;
}

SelectorIndex& Meter::indexOf(const litehtml::css& css) {
  auto found = indexes.find(&css);
  if (found == indexes.end() || !found->second.indexes(css)) {
    indexes.erase(&css);
    found = indexes.emplace(&css, SelectorIndex(css, keys)).first;
    budget.spend(static_cast<long>(css.selectors().size()));
  }
  return found->second;
}

namespace {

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
    // litehtml reads the element's own style attribute here, and its list-style as its rules'.
    std::string written;
    if (const char* style = this->get_attr("style")) {
      meter_.reading(style);
      written = style;
      if (const std::string read = ListItem::withListStyleTypes(written); read != written) {
        this->set_attr("style", read.c_str());
      } else {
        written.clear();
      }
    }
    Element::parse_styles(again);
    if (!written.empty()) this->set_attr("style", written.c_str());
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
    Element::add_style(ListItem::withListStyleTypes(style), base);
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
            PageBudget::mayTake(contentBytesAtMost(selector->m_style));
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
  // What that content copies, at most: its strings, and the whole of an attribute for each attr()
  // that names one, which litehtml copies all at once.
  std::size_t contentBytesAtMost(std::string_view declarations) const {
    std::size_t copies = 0;
    for (auto at = declarations.find("attr("); at != declarations.npos;
         at = declarations.find("attr(", at + 5)) {
      ++copies;
    }
    std::size_t longest = 0;
    if (copies > 0) {
      for (const auto& [name, value] : this->m_attrs) longest = std::max(longest, value.size());
    }
    return declarations.size() + copies * longest;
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

}  // namespace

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

}  // namespace rt

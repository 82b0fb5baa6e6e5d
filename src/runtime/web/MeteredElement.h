#pragma once

#include <litehtml/litehtml.h>

#include <map>
#include <string_view>
#include <vector>

#include "runtime/web/SelectorIndex.h"

namespace rt {

class HtmlPainter;
class PageBudget;
struct DocumentNames;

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
  void reading(std::string_view declarations);

  SelectorIndex& indexOf(const litehtml::css& css);
};

// The element that a page makes for a tag: of the kind that litehtml would make for it, or else a
// plain one, whose every match against a selector, layout and look at a style's property are
// counted against the page's budget, which is given only the selectors that could match it, and
// whose spans are the standard's. A style sheet in the page is checked as it is read, and written
// out as litehtml is to read it.
litehtml::element::ptr meteredElement(std::string_view tag, const litehtml::document::ptr& document,
                                      Meter& meter);

}  // namespace rt

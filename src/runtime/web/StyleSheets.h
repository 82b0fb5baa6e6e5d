#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "runtime/web/PageBudget.h"

namespace rt {

// A style sheet as litehtml is to be given it, and what reading it will cost litehtml.
struct StyleSheet {
  std::string text;
  long rules = 0;  // Selectors, since litehtml makes a rule of each.
  // What litehtml keeps and copies as it reads the sheet.
  std::size_t readBytes = 0;
  // Each @import rule that litehtml will read, whole, in the sheet's order.
  std::vector<std::string> imports;
};

// The tags, ids and classes of a document's elements, as litehtml compares them: in lower case,
// an id whole and each class of the attribute that spaces part.
struct DocumentNames {
  std::unordered_set<std::string> tags, ids, classes;

  void addElement(std::string_view tag, const char* id, const char* classes);
};

// Reads a sheet as litehtml would, and writes out what litehtml would use of it, in a form that
// gives the same rules and costs it one pass. With the names of a document, only the selectors that
// could match one of its elements are kept. Throws PageRefused for selectors or blocks over the
// limits.
StyleSheet readStyleSheet(std::string_view css, const DocumentNames* names = nullptr);

}  // namespace rt

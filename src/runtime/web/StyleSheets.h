#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/web/PageLimits.h"

namespace rt {

// A style sheet as litehtml is to be given it, and what reading it will cost litehtml.
struct StyleSheet {
  std::string text;
  long rules = 0;  // Selectors, since litehtml makes a rule of each.
  // What litehtml keeps and copies as it reads the sheet.
  std::size_t readBytes = 0;
};

// Reads a sheet as litehtml would, and writes out what litehtml would use of it, in a form that
// gives the same rules and costs it one pass. Throws PageRefused for selectors or blocks over the
// limits.
StyleSheet readStyleSheet(std::string_view css);

}  // namespace rt

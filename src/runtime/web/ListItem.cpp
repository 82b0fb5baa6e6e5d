#include "runtime/web/ListItem.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

namespace rt {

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

int ListItem::render(int x, int y, int width, bool secondPass) {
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

void ListItem::numberSiblings() {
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

}  // namespace rt

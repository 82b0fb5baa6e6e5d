#pragma once

#include <litehtml/litehtml.h>

namespace rt {

// A list's first number as the HTML standard reads an integer: blanks, a sign and digits, else
// the default; and then within what litehtml's numbers hold.
int listStart(const char* value);

// A list item that numbers itself and its siblings among their parent's in one pass, which
// litehtml's own does but does not publish, and whose marker is written as browsers write it.
class ListItem : public litehtml::html_tag {
 public:
  using html_tag::html_tag;

  int render(int x, int y, int width, bool secondPass) override;

 private:
  void numberSiblings();

  bool numbered_ = false;
  int number_ = 0;
};

}  // namespace rt

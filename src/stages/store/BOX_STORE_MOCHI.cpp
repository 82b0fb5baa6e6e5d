#include <algorithm>
#include <vector>

#include "stages/families/SwapBox.h"

namespace {

struct MochiPanelMC final : PicturePanelMC {
  MochiPanelMC() : PicturePanelMC({.key = "STORE_MOCHI_PANEL_"}) {}
};

constexpr int ONE_LINE_MAX = 4;

// What each row and then each column holds, whatever the order within it.
std::vector<std::vector<int>> mixesOf(const Numbered<int>& kinds) {
  const Grid<int> tray(kinds, ONE_LINE_MAX);
  std::vector<std::vector<int>> mixes(2 * ONE_LINE_MAX);
  for (Cell cell : tray.cells()) {
    mixes[static_cast<std::size_t>(cell.row - 1)].push_back(tray[cell]);
    mixes[static_cast<std::size_t>(ONE_LINE_MAX + cell.column - 1)].push_back(tray[cell]);
  }
  for (auto& mix : mixes) std::ranges::sort(mix);
  return mixes;
}

// A tray of sweets in three kinds. A dish beside each row and column shows the mix that it needs.
class BOX_STORE_MOCHI final : public SwapBox {
 public:
  BOX_STORE_MOCHI()
      : SwapBox({.panel = "_panel{}{}MC",
                 .columns = ONE_LINE_MAX,
                 .marker = "_selectMC",
                 .start = {3, 3, 2, 2,  //
                           3, 3, 2, 2,  //
                           3, 3, 1, 1,  //
                           3, 1, 1, 1},
                 .answer = {3, 1, 3, 3,  //
                            2, 2, 3, 2,  //
                            3, 1, 1, 3,  //
                            2, 1, 1, 3}}) {
    latchBoxTaps();
  }

 private:
  bool isSolved() const override {
    return mixesOf(panelNumbers(PANEL_ARR)) == mixesOf(rules.answer);
  }
};

const rt::ClipClass<MochiPanelMC> panelClass;
const rt::ClipClass<BOX_STORE_MOCHI> boxClass;

}  // namespace

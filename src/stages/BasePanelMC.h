#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "stages/Numbered.h"

class Main;

// A clip in a box that stands for a number. It takes no touches. The virtual operations do nothing
// here; nearly every panel class gets them from PicturePanelMC.
class BasePanelMC : public rt::MovieClip {
 public:
  virtual void changePanelNo(int /*no*/) {}
  virtual void nextPanelNo() {}
  void resetPanelNo() { changePanelNo(1); }
  int getPanelNo() const { return panelNo; }

  int getParentPanelNo() const { return parentPanelNo; }
  void setParentPanelNo(int no) { parentPanelNo = no; }
  virtual void startAwaAnim() {}
  bool getPairFlg() const { return pairFlg; }
  void setPairFlg() { pairFlg = true; }

  virtual void resetPanel() {}
  // The box's own `_remove` calls this.
  virtual void _remove();

 protected:
  BasePanelMC();

  // Shows the cached picture "GIMIC_" + tag centred in `holder`, or nothing if there is none. The
  // first call throws away the art that the holder was drawn with.
  void showPicture(rt::MovieClip& holder, const std::string& tag);

  Main& main;
  int panelNo = 0;
  int parentPanelNo = 0;
  rt::Ref<rt::Bitmap> panelBmp;
  bool pairFlg = false;
};

// A panel that shows one of a numbered set of pictures. A panel class is its data:
//
//     struct ZodiacPanelMC final : PicturePanelMC {
//       ZodiacPanelMC() : PicturePanelMC({.key = "STAR_ZODIAC_PANEL_", .max = 12, .reset = 1}) {}
//     };
class PicturePanelMC : public BasePanelMC {
 public:
  void changePanelNo(int no) override;
  void nextPanelNo() override;
  void resetPanel() override;

 protected:
  struct Pictures {
    std::string key;  // Picture n is the library bitmap "GIMIC_" + key + n.
    int min = 1;
    std::optional<int> max{};    // A step from here wraps to `min`. Without it a step does nothing.
    std::optional<int> reset{};  // What `resetPanel` shows. Without it that does nothing.
    std::string_view holder{};   // The child that carries the picture, if not the panel itself.
  };

  explicit PicturePanelMC(Pictures set) : pictures(std::move(set)) {}

  Pictures pictures;
};

// A panel that is hidden while its number is 0. It keeps what it last showed, and so its bounds.
class VanishingPanelMC : public PicturePanelMC {
 public:
  void changePanelNo(int no) override;

 protected:
  using PicturePanelMC::PicturePanelMC;
};

using Panels = Numbered<BasePanelMC&>;

// The numbers that a row of panels shows, under the panels' own numbering.
Numbered<int> panelNumbers(const Panels& panels);
void changePanelNumbers(const Panels& panels, const Numbered<int>& numbers);

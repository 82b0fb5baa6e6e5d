#pragma once

#include "stages/BOX_BASE.h"
#include "stages/BasePanelMC.h"

// Panels whose pictures are put in order two at a time: one touch selects a panel, and the next
// exchanges it with another or, on the same panel, lets it go.
//
// A member's constructor says how touches arrive: `latchTaps` or `latchPresses` on its hit areas,
// or `latchBoxTaps`.
class SwapBox : public BOX_BASE {
 public:
  void play_loop() override;

 protected:
  struct Sounds {
    std::string_view select = "SE_WOOD_TAP";
    std::string_view unselect = "SE_WOOD_TAP";
    std::string_view exchange = "SE_WOOD_TAP";
  };
  struct Rules {
    std::string_view panel = "_panel{}MC";
    int columns = 1;            // For panels named by row and column: "_panel{}{}MC".
    std::string_view marker{};  // The clip that is shown on the selected panel, if there is one.
    rt::Point markerOffset{};
    std::optional<double> markerParkedY{};  // Off the screen below as well, not only to the side.
    Sounds sounds{};
    Numbered<int> start;
    Numbered<int> answer;
  };
  enum class Outcome { Ignored, Selected, Unselected, Exchanged };

  explicit SwapBox(Rules boxRules);

  void boxResetProcess() override;
  // Acts on what `buttonFlg` held.
  void handleTouch(int touched);

  // A tap on the whole box goes to each panel that `isUnder` it, in order, for as long as
  // `tapGoesOnAfter` the last outcome. By default only the first panel gets it.
  virtual bool isUnder(int no, rt::Point onStage) const;
  virtual bool tapGoesOnAfter(Outcome) const { return false; }

  virtual bool canSelect(int /*no*/) const { return true; }
  virtual void showSelection(int no);
  virtual void hideSelection(int no);
  // Runs once the selection has been hidden.
  virtual void exchange(int selected, int other);
  virtual bool isSolved() const;
  // A reset's first step, before the start pictures return.
  virtual void resetSelection() { unselect(); }

  const Rules rules;
  const Panels PANEL_ARR;

 private:
  Outcome touchPanel(int no);
  void unselect();
  void parkMarker();

  rt::MovieClip* const markerMC;
  std::optional<int> selectNo;
};

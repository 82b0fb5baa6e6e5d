#pragma once

#include "stages/BOX_BASE.h"

// Tiles that each make a quarter turn clockwise for a tap, until they stand as the answer says. A
// tap anywhere on the box goes to the first tile under it, even a hidden one.
class QuarterTurnBox : public BOX_BASE {
 public:
  void play_loop() override;

 protected:
  // In an answer, a tile that may stand any way.
  static constexpr int ANY_TURN = -1;
  static constexpr double ONE_ROTATION = 90;

  struct Rules {
    std::string_view tile = "_panel{}MC";  // With two "{}", row and column.
    int columns = 1;
    std::string_view sound;
    Numbered<int> start{};  // Without it, every tile starts upright.
    Numbered<int> answer;   // The quarter turns of each tile, row by row.
    // Whether the start layout is judged like any other. No box starts solved, so it never shows.
    bool judgedAtReset = true;
  };

  explicit QuarterTurnBox(Rules boxRules);

  void boxResetProcess() override;
  // Takes the latch, and turns the tile that was tapped.
  void panelTouchCheck();
  // Shows a turn that has just been counted. An override that animates it ends with `settle`.
  virtual void showTurn(int /*no*/) { settle(); }
  // Stands every tile exactly as it is counted, and tests for the win.
  void settle();

  const Rules rules;
  const Clips PANEL_ARR;

 private:
  static constexpr int ROTATION_MAX = 3;

  void panelAlignmentProcess();
  bool isSolved() const;

  Numbered<int> PANEL_ROTATION_ARR;
};

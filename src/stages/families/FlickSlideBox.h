#pragma once

#include <cstdint>

#include "stages/BOX_BASE.h"
#include "stages/families/SlideBoard.h"

// Pieces on a SlideBoard. A press catches one, and a quick flick slides it as far as it can go.
// While a piece slides, touches are lost and a reset order waits.
class FlickSlideBox : public BOX_BASE {
 public:
  void play_loop() override;

 protected:
  struct Rules {
    std::string_view piece = "_panel{}MC";  // A piece's origin is on its first cell.
    rt::Point referencePoint;               // Where the cell in row 1, column 1 stands.
    double cellSize;
    Grid<int> start;  // Without the ring of walls.
  };

  explicit FlickSlideBox(Rules boxRules);

  // The caught piece stays caught.
  void boxResetProcess() override;
  // Asked at the end of every slide.
  virtual bool isSolved() const = 0;
  // By default, by the piece's bounding box.
  virtual bool isUnder(int piece, rt::Point onStage) const;
  // What a finger that has gone `offset` from its press asks of the piece. Sideways comes first.
  virtual std::optional<Direction> flickDirection(int piece, rt::Point offset) const;
  // Runs in every step in which nothing slides, the step of a landing included.
  virtual void handleTouch(bool pressed, bool moved);

  const Rules rules;
  SlideBoard board;
  const Clips PANEL_ARR;
  std::optional<int> catchPanelNo;

 private:
  static constexpr double MOVE_JUDG_LENGTH = 20;
  static constexpr std::int64_t MOVE_JUDG_TIME = 500;  // Milliseconds.

  void catchPiece();
  void moveCheck(int piece);
  rt::Point positionOf(int piece) const;

  MyMove& panelMover = makeMover();
  std::int64_t touchDownTime = 0;
};

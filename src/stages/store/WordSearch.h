#pragma once

#include <string>
#include <vector>

#include "stages/Grid.h"

// Words to be traced through a grid of letters, from neighbour to neighbour. A letter serves one
// word at a time, and a word counts wherever it is spelled.
class WordSearch {
 public:
  // The values are the numbers of the cells' pictures.
  enum class State { PANEL_NONE, PANEL_SELECT, PANEL_SELECTED, PANEL_FAILURE };

  WordSearch(Grid<char> letters, Numbered<std::string> words);

  State stateOf(Cell cell) const;
  bool isTracing() const { return !trace.empty(); }
  bool isFound(int word) const { return !LETTER_POS_ARR[word].empty(); }
  bool allFound() const;

  // Forgets the trace, and the one that failed last.
  void clearTrace();
  // Starts the trace on a cell or takes it on to a neighbour, and answers whether it could. Going
  // onto a cell of the trace cuts it back to there.
  bool traceTo(Cell cell);
  // Ends the trace, and answers whether it has spelled a word that was still missing.
  bool judge();
  void cancel(int word) { LETTER_POS_ARR[word].clear(); }
  void reset();

 private:
  using Cells = std::vector<Cell>;

  Grid<char> LETTER_ARR;
  Numbered<std::string> NOUN_ARR;
  Numbered<Cells> LETTER_POS_ARR;  // Where each word has been found, if it has.
  Cells trace;
  Cells failed;
};

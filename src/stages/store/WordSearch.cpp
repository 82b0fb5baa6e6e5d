/*
 * Follows a path of cells and checks the word it spells. A cell's state is not stored but derived
 * from the lists that hold it: the found words, the trace and the last failure. judge empties the
 * trace into one of the other lists.
 */
#include "stages/store/WordSearch.h"

#include <algorithm>

namespace {

bool holds(const std::vector<Cell>& cells, Cell cell) {
  return std::ranges::find(cells, cell) != cells.end();
}

}  // namespace

WordSearch::WordSearch(Grid<char> letters, Numbered<std::string> words)
    : LETTER_ARR(std::move(letters)),
      NOUN_ARR(std::move(words)),
      LETTER_POS_ARR(Numbered<Cells>::filled(NOUN_ARR.size(), {})) {}

WordSearch::State WordSearch::stateOf(Cell cell) const {
  for (const Cells& word : LETTER_POS_ARR) {
    if (holds(word, cell)) return State::PANEL_SELECTED;
  }
  if (holds(trace, cell)) return State::PANEL_SELECT;
  return holds(failed, cell) ? State::PANEL_FAILURE : State::PANEL_NONE;
}

bool WordSearch::allFound() const {
  for (int word : NOUN_ARR.numbers()) {
    if (!isFound(word)) return false;
  }
  return true;
}

void WordSearch::clearTrace() {
  trace.clear();
  failed.clear();
}

bool WordSearch::traceTo(Cell cell) {
  if (stateOf(cell) == State::PANEL_SELECTED) return false;
  if (isTracing() && !trace.back().isNextTo(cell)) return false;
  // For a new cell, find gives the end and nothing is erased. Going from C back to B in A, B, C
  // leaves A, then B is added again.
  trace.erase(std::ranges::find(trace, cell), trace.end());
  trace.push_back(cell);
  return true;
}

bool WordSearch::judge() {
  std::string spelled;
  for (Cell cell : trace) spelled += LETTER_ARR[cell];
  for (int word : NOUN_ARR.numbers()) {
    if (isFound(word) || NOUN_ARR[word] != spelled) continue;
    // Storing the cells is also what makes isFound true for this word.
    LETTER_POS_ARR[word] = std::exchange(trace, {});
    return true;
  }
  failed = std::exchange(trace, {});
  return false;
}

void WordSearch::reset() {
  clearTrace();
  for (Cells& word : LETTER_POS_ARR) word.clear();
}

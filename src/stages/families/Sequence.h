#pragma once

#include <utility>

#include "stages/Numbered.h"

// A fixed row of controls, to be entered one by one. A wrong entry ends the attempt at once, and
// does not count as the first of the next.
class Sequence {
 public:
  enum class Entry { Wrong, Right, Last, Ignored };

  explicit Sequence(Numbered<int> order) : answer(std::move(order)) {}

  // A complete sequence ignores whatever was still latched when its box stopped taking input.
  Entry enter(int control) {
    if (complete()) return Entry::Ignored;
    if (control != answer[inputNum + 1]) {
      clear();
      return Entry::Wrong;
    }
    ++inputNum;
    return complete() ? Entry::Last : Entry::Right;
  }
  void clear() { inputNum = 0; }

  // How many entries have been right so far.
  int count() const { return inputNum; }
  bool complete() const { return inputNum == answer.size(); }

 private:
  Numbered<int> answer;
  int inputNum = 0;
};

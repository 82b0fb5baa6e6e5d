#pragma once

#include <utility>

#include "stages/Numbered.h"

// A fixed sequence that is entered one control at a time and judged at every entry. Only right
// entries are kept, so their count is all that there is to remember.
class Sequence {
 public:
  enum class Verdict { Wrong, Right, Complete, Ignored };

  explicit Sequence(Numbered<int> order) : answer_(std::move(order)) {}

  // A wrong entry ends the attempt and does not begin the next. A complete sequence takes no more.
  Verdict enter(int control) {
    if (complete()) return Verdict::Ignored;
    if (control != answer_[inputNum_ + 1]) {
      clear();
      return Verdict::Wrong;
    }
    ++inputNum_;
    return complete() ? Verdict::Complete : Verdict::Right;
  }
  void clear() { inputNum_ = 0; }

  const Numbered<int>& answer() const { return answer_; }
  int inputNum() const { return inputNum_; }
  bool complete() const { return inputNum_ == answer_.size(); }

 private:
  Numbered<int> answer_;
  int inputNum_ = 0;
};

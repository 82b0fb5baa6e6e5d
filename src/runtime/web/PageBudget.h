#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/web/PageLimits.h"
#include "runtime/web/PageMemory.h"

namespace rt {

struct DocumentNames;

// Counts what one page's layout costs and refuses it once it has cost too much: its work across all
// the times that it is laid out, and what it holds (rules, tables, pictures) once. It is only ever
// used on one thread at a time.
class PageBudget {
 public:
  // What a page holds is counted again for each layout: this one holds no picture yet.
  void newLayout() { pixels_ = 0, scannedPixels_ = 0; }
  // And for each reading of its document and style sheets.
  void newReading() {
    tableCells_ = 0, styleBytes_ = 0, rules_ = 0, readStyleBytes_ = 0;
    elements_ = 0;
  }

  // Layout ends early when the flag is raised: the page is no longer wanted.
  void startSpending(const std::atomic<bool>* cancelled);
  // From here on nothing is refused: drawing and looking up links cost what layout allowed.
  void stopSpending();

  // A cancelled layout ends at its next step, as does one whose memory has reached its limit: the
  // flag and the memory are looked at every time, the clock only now and then.
  void spend(long steps = 1) {
    if (!spending_) return;
    steps_ += steps;
    if (refusing_ &&
        (steps_ >= nextCheck_ || (cancelled_ && cancelled_->load(std::memory_order_relaxed)) ||
         chargedAccountFull())) {
      check();
    }
  }
  // While litehtml holds what it cannot let go of if it is interrupted, steps are only counted.
  void holdRefusals() { refusing_ = false; }
  void resumeRefusals();
  void addTableCells(long cells);
  // Elements that litehtml makes: those of the document, as our parse counts them, and those that
  // it makes as it works, of the ::before and ::after that rules are given to and of the boxes
  // that it puts around what a table's parts hold.
  void addElements(long elements);
  // Before litehtml makes at most that many more at once.
  void mayMakeElements(long elements) const;
  // Answers what litehtml is to read in its place: with the document's names, only the rules that
  // could match one of its elements.
  std::string addStyleSheet(std::string_view text, const DocumentNames* names = nullptr);
  // A rule's declarations, given to one element.
  void addAppliedStyle(std::size_t bytes);
  // Before a picture is decoded, with the number of times that it is decoded over.
  void addPicture(long width, long height, long scans = 1);
  // What painting each band will cost beyond a look at each element, once the page is laid out.
  void addPainting(long zIndexSteps, long roundedClippings, double bandFills);
  bool spending() const { return spending_; }
  // Throws when the memory that this thread charges has reached its limit, whether spending or not.
  static void checkMemory();
  // Throws when the memory that this thread charges has no room left for that many bytes more,
  // before a call that takes them at once and counts no step.
  static void mayTake(std::size_t bytes);

  long steps() const { return steps_; }
  double processorSeconds() const;
  // What had been spent when the last layout began. A page that has loaded and is laid out again
  // at another size spends from there, since that size is the player's doing and not the page's.
  PageBudget beforeLastLayout() const;

 private:
  void check();

  bool spending_ = false;
  bool refusing_ = true;
  const std::atomic<bool>* cancelled_ = nullptr;
  long steps_ = 0;
  long stepsBefore_ = 0;
  double secondsBefore_ = 0;
  long nextCheck_ = 0;
  double processorSeconds_ = 0;  // Spent before the present layout began.
  double layoutStarted_ = 0;
  long tableCells_ = 0;
  long elements_ = 0;
  std::size_t styleBytes_ = 0;
  long rules_ = 0;
  std::size_t readStyleBytes_ = 0;
  long pixels_ = 0;
  long scannedPixels_ = 0;
};

// Of the thread that is working it out.
double threadProcessorSeconds();

}  // namespace rt

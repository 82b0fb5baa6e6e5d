/*
 * Adds up what a page's layout spends and holds, and throws PageRefused at the first total past
 * its limit in pageLimits. Amounts count only between startSpending and stopSpending, though
 * memory can be checked at other times too. What the page holds is compared as it is added, while
 * steps, time and cancellation are judged together in check, which spend reaches now and then.
 * Steps and seconds run on from one layout to the next.
 */
#include "runtime/web/PageBudget.h"

#include <fmt/core.h>

#include <algorithm>
#include <ctime>
#include <utility>

#include "runtime/web/StyleSheets.h"

namespace rt {
namespace {

using namespace pageLimits;

// How many steps pass between looks at the clock.
constexpr long CHECK_EVERY = 4096;

std::string kibibytes(std::size_t bytes) { return fmt::format("{} KiB", bytes / 1024); }

}  // namespace

// Time that the thread spends asleep or waiting does not count. Two readings can be subtracted
// only when the same thread took both.
double threadProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The totals are noted before anything is added, for beforeLastLayout to go back to. From 10,000
// steps, the next look at the clock comes at 14,096.
void PageBudget::startSpending(const std::atomic<bool>* cancelled) {
  stepsBefore_ = steps_;
  secondsBefore_ = processorSeconds_;
  spending_ = true;
  refusing_ = true;
  cancelled_ = cancelled;
  layoutStarted_ = threadProcessorSeconds();
  nextCheck_ = steps_ + CHECK_EVERY;
}

// Checks at once, since the steps counted while refusals were held may already be past the limit.
void PageBudget::resumeRefusals() {
  refusing_ = true;
  if (spending_) check();
}

// A second call returns early, or the same layout's time would be added twice.
void PageBudget::stopSpending() {
  if (!spending_) return;
  processorSeconds_ += threadProcessorSeconds() - layoutStarted_;
  spending_ = false;
  cancelled_ = nullptr;
}

PageBudget PageBudget::beforeLastLayout() const {
  PageBudget before;
  before.steps_ = stepsBefore_;
  before.processorSeconds_ = secondsBefore_;
  return before;
}

double PageBudget::processorSeconds() const {
  return processorSeconds_ + (spending_ ? threadProcessorSeconds() - layoutStarted_ : 0);
}

void PageBudget::checkMemory() {
  if (chargedAccountFull()) {
    throw memoryRefused();
  }
}

// Room for exactly that many bytes is refused too. A thread with no account to charge has no limit
// here.
void PageBudget::mayTake(std::size_t bytes) {
  if (chargedAccount && chargedAccount->left() <= static_cast<long>(bytes)) {
    throw memoryRefused();
  }
}

void PageBudget::check() {
  nextCheck_ = steps_ + CHECK_EVERY;
  // Comes first, so that a cancelled page is reported as such even when it is also over a limit.
  if (cancelled_ && *cancelled_) throw PageRefused("it is no longer wanted");
  checkMemory();
  if (steps_ > WORK_STEPS) {
    throw PageRefused(fmt::format("its layout takes more than {} steps", WORK_STEPS));
  }
  if (processorSeconds() > PROCESSOR_SECONDS) {
    throw PageRefused(
        fmt::format("its layout takes more than {} s of processor time", PROCESSOR_SECONDS));
  }
}

void PageBudget::addTableCells(long cells) {
  if (!spending_) return;
  if ((tableCells_ += cells) > TABLE_CELLS) {
    throw PageRefused(fmt::format("its tables have more than {} cells", TABLE_CELLS));
  }
  spend(cells);
}

void PageBudget::addElements(long elements) {
  if (!spending_) return;
  elements_ += elements;
  mayMakeElements(0);
}

// Counts nothing itself: with 249,990 elements counted, 10 more pass and 11 throw.
void PageBudget::mayMakeElements(long elements) const {
  if (spending_ && elements_ + elements > ELEMENTS) {
    throw PageRefused(fmt::format("its document makes more than {} elements", ELEMENTS));
  }
}

std::string PageBudget::addStyleSheet(std::string_view text, const DocumentNames* names) {
  // Looked at before the sheet is read, so that one too large costs no reading.
  if (spending_ && text.size() > STYLE_SHEET_BYTES) {
    throw PageRefused("a style sheet is larger than " + kibibytes(STYLE_SHEET_BYTES));
  }
  if (spending_ && (styleBytes_ += text.size()) > ALL_STYLE_BYTES) {
    throw PageRefused("its style sheets are larger than " + kibibytes(ALL_STYLE_BYTES) + " in all");
  }
  StyleSheet sheet = readStyleSheet(text, names);
  if (!spending_) return std::move(sheet.text);
  if ((rules_ += sheet.rules) > RULES) {
    throw PageRefused(fmt::format("its style sheets have more than {} rules", RULES));
  }
  if ((readStyleBytes_ += sheet.readBytes) > READ_STYLE_BYTES) {
    throw PageRefused("its style sheets take more than " + kibibytes(READ_STYLE_BYTES) +
                      " to read");
  }
  // One step for every 16 bytes: a sheet of 8 MiB costs 524,288.
  spend(static_cast<long>(text.size() / 16));
  return std::move(sheet.text);
}

void PageBudget::addAppliedStyle(std::size_t bytes) {
  if (!spending_ || bytes == 0) return;
  spend(static_cast<long>(bytes / 8));
}

void PageBudget::addPicture(long width, long height, long scans) {
  if (!spending_) return;
  // Each side is compared before the two are multiplied, which keeps the product within a long.
  if (width > PICTURE_PIXELS || height > PICTURE_PIXELS ||
      (pixels_ += width * height) > PICTURE_PIXELS) {
    throw PageRefused(fmt::format("its pictures have more than {} pixels", PICTURE_PIXELS));
  }
  // Both are within bounds now: scans are fewer than the bytes of a picture.
  if ((scannedPixels_ += scans * std::max(width * height, SCAN_PIXELS)) > SCANNED_PIXELS) {
    throw PageRefused(fmt::format("its pictures' scans cover more than {} pixels", SCANNED_PIXELS));
  }
}

void PageBudget::addPainting(long zIndexSteps, long roundedClippings, double bandFills) {
  if (!spending_) return;
  if (zIndexSteps > Z_INDEX_STEPS) {
    throw PageRefused(
        fmt::format("its boxes take more than {} steps to paint by z-index", Z_INDEX_STEPS));
  }
  if (roundedClippings > ROUNDED_CLIPPINGS) {
    throw PageRefused(fmt::format(
        "its boxes clip what they hold to rounded corners more than {} times", ROUNDED_CLIPPINGS));
  }
  if (bandFills > BAND_FILLS) {
    throw PageRefused(fmt::format("its boxes fill a band more than {} times over", BAND_FILLS));
  }
}

}  // namespace rt

#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>

namespace rt {

// What one page's work holds of the heap, by whatever allocates it: litehtml, gumbo, Pango, Cairo
// or the game's own code. Each allocation and each freeing on a thread that is charging an account
// counts toward it, so that the page is weighed by what it takes, not guessed from its counts.
// Only one thread at a time charges an account, as only one lays out, paints or frees a page, so
// the counts are plain loads and stores that no other thread races with; what another thread frees
// is given back apart.
//
// One made while this thread charges another counts toward that one as well, as a part of it: that
// one must outlive it. The worker charges none between its jobs, so a page's stands alone.
class MemoryAccount {
 public:
  explicit MemoryAccount(std::size_t limit);
  MemoryAccount(const MemoryAccount&) = delete;
  MemoryAccount& operator=(const MemoryAccount&) = delete;

  void add(std::size_t bytes) {
    const long charged = charged_.load(std::memory_order_relaxed) + static_cast<long>(bytes);
    charged_.store(charged, std::memory_order_relaxed);
    const long held = charged - givenBack_.load(std::memory_order_relaxed);
    if (held > peak_.load(std::memory_order_relaxed)) peak_.store(held, std::memory_order_relaxed);
    if (whole_) whole_->add(bytes);
  }
  void remove(std::size_t bytes) {
    charged_.store(charged_.load(std::memory_order_relaxed) - static_cast<long>(bytes),
                   std::memory_order_relaxed);
    if (whole_) whole_->remove(bytes);
  }
  // On any thread, for what it was charged with and is freed where it is not charged, as a painted
  // band that the game's thread lets go of last.
  void giveBack(long bytes) { givenBack_.fetch_add(bytes, std::memory_order_relaxed); }

  // What it holds now, which may be less than nothing once something made before it is freed.
  long held() const {
    return charged_.load(std::memory_order_relaxed) - givenBack_.load(std::memory_order_relaxed);
  }
  long peak() const { return peak_.load(std::memory_order_relaxed); }
  long limit() const { return limit_; }
  // How much more it may take before it, or the account that it is a part of, reaches its limit.
  long left() const {
    const long mine = limit_ - held();
    return whole_ ? std::min(mine, whole_->left()) : mine;
  }
  // Once it has reached its limit it stays full, though what it holds is given back since; and so
  // does a part of one that is full.
  bool full() const { return peak() >= limit_ || (whole_ && whole_->full()); }

 private:
  std::atomic<long> charged_{0};
  std::atomic<long> givenBack_{0};
  std::atomic<long> peak_{0};
  long limit_;
  MemoryAccount* whole_;
};

// The account that this thread charges, or null when it charges none, as the game's thread never
// does. The program's allocation functions read it.
extern constinit thread_local MemoryAccount* chargedAccount;

// Raised once an allocation of this process has failed, as it does once a page's process reaches
// the system's limit: a library that cannot go on without the memory may then end the process, and
// the process tells why. The program's allocation functions raise it.
extern constinit std::atomic<bool> anAllocationFailed;

// Whether accounts are charged at all. Only the benchmarks turn it off, to weigh what it costs.
extern constinit std::atomic<bool> meteringMemory;

// While it lives, this thread charges the account, or none for null; then the one before again.
class Charging {
 public:
  explicit Charging(MemoryAccount* account) : before_(chargedAccount) {
    chargedAccount = meteringMemory.load(std::memory_order_relaxed) ? account : nullptr;
  }
  explicit Charging(const std::shared_ptr<MemoryAccount>& account) : Charging(account.get()) {}
  Charging(const Charging&) = delete;
  Charging& operator=(const Charging&) = delete;
  ~Charging() { chargedAccount = before_; }

 private:
  MemoryAccount* before_;
};

// True once the account that this thread charges has reached its limit.
inline bool chargedAccountFull() {
  const MemoryAccount* account = chargedAccount;
  return account && account->full();
}

// Whether this program's allocations are counted at all: the allocation functions that count them
// are linked into each program, and one without them charges nothing.
bool memoryIsMetered();

}  // namespace rt

#include "runtime/web/PageMemory.h"

#include <cstdlib>

namespace rt {

constinit thread_local MemoryAccount* chargedAccount = nullptr;
constinit std::atomic<bool> meteringMemory = true;
constinit std::atomic<bool> anAllocationFailed = false;

MemoryAccount::MemoryAccount(std::size_t limit)
    : limit_(static_cast<long>(limit)), whole_(chargedAccount) {}

bool memoryIsMetered() {
  const Charging none(nullptr);
  MemoryAccount probe(1);
  {
    const Charging charging(&probe);
    // Through a volatile pointer, so that the allocation cannot be left out.
    void* (*volatile allocate)(std::size_t) = std::malloc;
    std::free(allocate(64));
  }
  return probe.peak() > 0;
}

}  // namespace rt

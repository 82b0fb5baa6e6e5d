// Linked into every program once, so that a page's work is weighed by what it takes of the heap,
// whatever library takes it. A thread that charges no account pays one look at a thread-local
// pointer for each allocation and each freeing.
#include <cstddef>

#include "runtime/web/PageMemory.h"

#if defined(__SANITIZE_ADDRESS__)

#include <algorithm>

// The sanitizer's allocator is its own, and tells of each allocation and freeing. GCC ships no
// header for these.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*allocated)(const volatile void*, std::size_t),
                                              void (*freeing)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* data);
}

namespace {

// As glibc would hold a block of that size, with its word before it and rounded to 16 bytes, so
// that a page weighs the same in both builds.
std::size_t taking(std::size_t size) {
  return std::max<std::size_t>(32, (size + 8 + 15) & ~std::size_t{15});
}

void allocated(const volatile void* data, std::size_t size) {
  if (rt::MemoryAccount* account = rt::chargedAccount; account && data) account->add(taking(size));
}

void freeing(const volatile void* data) {
  if (rt::MemoryAccount* account = rt::chargedAccount; account && data) {
    account->remove(taking(__sanitizer_get_allocated_size(data)));
  }
}

[[maybe_unused]] const int HOOKED = __sanitizer_install_malloc_and_free_hooks(allocated, freeing);

}  // namespace

#else

// glibc's own allocator, under the names that it keeps for those who stand in for it.
#include <cerrno>
#include <limits>

extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void __libc_free(void* data) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* data, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
}

namespace {

// What a block takes of the heap, as glibc writes it in the word before the block: its size with
// the word itself, and its flags in the three lowest bits. malloc_usable_size() reads the next
// block's word as well, which had made metering cost some 4 % of a framework's page.
std::size_t takenBy(const void* data) {
  return static_cast<const std::size_t*>(data)[-1] & ~std::size_t{7};
}

void* charged(void* data) {
  if (rt::MemoryAccount* account = rt::chargedAccount; account && data) {
    account->add(takenBy(data));
  }
  if (!data) rt::anAllocationFailed.store(true, std::memory_order_relaxed);
  return data;
}

constexpr std::size_t PAGE = 4096;

}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept { return charged(__libc_malloc(size)); }

void free(void* data) noexcept {
  if (rt::MemoryAccount* account = rt::chargedAccount; account && data) {
    account->remove(takenBy(data));
  }
  __libc_free(data);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  return charged(__libc_calloc(count, size));
}

void* realloc(void* data, std::size_t size) noexcept {
  rt::MemoryAccount* account = rt::chargedAccount;
  const std::size_t before = account && data ? takenBy(data) : 0;
  void* moved = __libc_realloc(data, size);
  // A size of nothing frees it, and a failure leaves it as it was.
  if (!moved && size == 0) {
    if (account) account->remove(before);
    return nullptr;
  }
  if (account && moved) account->remove(before);
  return charged(moved);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  return charged(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  return charged(__libc_memalign(alignment, size));
}

int posix_memalign(void** data, std::size_t alignment, std::size_t size) noexcept {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* aligned = charged(__libc_memalign(alignment, size));
  if (!aligned) return ENOMEM;
  *data = aligned;
  return 0;
}

void* valloc(std::size_t size) noexcept { return charged(__libc_memalign(PAGE, size)); }

// Rounded up to whole pages. As glibc's, it fails for a size within a page of the largest, which
// would wrap round to a block of next to nothing.
void* pvalloc(std::size_t size) noexcept {
  if (size > std::numeric_limits<std::size_t>::max() - (PAGE - 1)) {
    errno = ENOMEM;
    return nullptr;
  }
  return charged(__libc_memalign(PAGE, (size + PAGE - 1) / PAGE * PAGE));
}

}  // extern "C"

#endif

// The global allocation functions replaced by counting ones, once for every benchmark executable
// (linked as an object library, so the replacement is never dropped by the linker).
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace bench {

long AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

}  // namespace bench

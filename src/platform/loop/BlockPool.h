#pragma once
// Memory for what comes and goes all through a running game: routines (coroutine frames, running
// states, chains) and tweens. Blocks that come back are kept by size (in steps of 64 bytes, up to
// 2 KiB) and handed out again, so once the pools have grown to what the game keeps running,
// starting another routine or tween allocates nothing.
// Under AddressSanitizer every block goes straight to the heap, so use-after-free stays visible.
#include <cstddef>
#include <new>

namespace engine {

namespace BlockPool {
void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;
}  // namespace BlockPool

// A standard allocator over the pool (for std::allocate_shared and containers).
template <class T>
struct PooledAllocator {
  using value_type = T;
  PooledAllocator() = default;
  template <class U>
  PooledAllocator(const PooledAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PooledAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine

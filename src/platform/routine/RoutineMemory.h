#pragma once
// Memory for routines: their coroutine frames, running states and chains. Blocks that come back
// are kept by size (in steps of 64 bytes, up to 2 KiB) and handed out again, so starting routines
// in a running game allocates nothing once the pools have grown to what the game keeps running.
// Under AddressSanitizer every block goes straight to the heap, so use-after-free stays visible.
#include <cstddef>
#include <new>

namespace engine {

namespace RoutineMemory {
void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;
}  // namespace RoutineMemory

// A standard allocator over RoutineMemory (for std::allocate_shared and containers).
template <class T>
struct RoutineAllocator {
  using value_type = T;
  RoutineAllocator() = default;
  template <class U>
  RoutineAllocator(const RoutineAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(RoutineMemory::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { RoutineMemory::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const RoutineAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine

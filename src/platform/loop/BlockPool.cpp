#include "platform/loop/BlockPool.h"


#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FARM_BLOCK_POOL_UNPOOLED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FARM_BLOCK_POOL_UNPOOLED 1
#endif

namespace engine::BlockPool {

namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 32;  // blocks up to 2 KiB are kept

struct FreeBlock {
  FreeBlock* next;
};

// One free list per size class and thread; plain pointers, so nothing runs at thread exit and
// blocks freed late (a world closed from a static) still find their list.
thread_local FreeBlock* t_free[kClasses + 1] = {};

std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* Allocate(std::size_t size) {
#ifndef FARM_BLOCK_POOL_UNPOOLED
  const std::size_t c = ClassOf(size);
  if (c >= 1 && c <= kClasses) {
    if (FreeBlock* b = t_free[c]) {
      t_free[c] = b->next;
      return b;
    }
    return ::operator new(c * kStep);
  }
#endif
  return ::operator new(size);
}

void Free(void* block, std::size_t size) noexcept {
  if (!block) return;
#ifndef FARM_BLOCK_POOL_UNPOOLED
  const std::size_t c = ClassOf(size);
  if (c >= 1 && c <= kClasses) {
    auto* b = static_cast<FreeBlock*>(block);
    b->next = t_free[c];
    t_free[c] = b;
    return;
  }
#endif
  ::operator delete(block);
}

}  // namespace engine::BlockPool

#include "platform/object/Object.h"

#include <cstddef>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FARM_TOKENS_UNPOOLED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FARM_TOKENS_UNPOOLED 1
#endif

namespace engine {

namespace {

std::uint64_t g_nextId = 1;

// Every object's token is one small block of one size, made and freed by the ten thousand when a
// farm loads and unloads: they are kept for the next object instead of going back to the heap.
// One list per thread; a token freed on another thread joins that thread's list.
template <class T>
struct TokenAllocator {
  using value_type = T;
  TokenAllocator() = default;
  template <class U>
  TokenAllocator(const TokenAllocator<U>&) noexcept {}

  struct FreeBlock {
    FreeBlock* next;
  };
  static FreeBlock*& FreeList() {
    thread_local FreeBlock* list = nullptr;
    return list;
  }

  T* allocate(std::size_t n) {
    static_assert(sizeof(T) >= sizeof(FreeBlock) && alignof(T) <= alignof(std::max_align_t));
    FreeBlock*& list = FreeList();
    if (n == 1 && list) {
      FreeBlock* b = list;
      list = b->next;
      return reinterpret_cast<T*>(b);
    }
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n != 1) {
      ::operator delete(p);
      return;
    }
    auto* b = reinterpret_cast<FreeBlock*>(p);
    FreeBlock*& list = FreeList();
    b->next = list;
    list = b;
  }
  template <class U>
  bool operator==(const TokenAllocator<U>&) const noexcept {
    return true;
  }
};

std::shared_ptr<LifeToken> NewLifeToken() {
#ifdef FARM_TOKENS_UNPOOLED
  // Straight from the heap, so a token used after its object is gone stays visible.
  return std::make_shared<LifeToken>();
#else
  return std::allocate_shared<LifeToken>(TokenAllocator<LifeToken>());
#endif
}

}  // namespace

Object::Object() : life_(NewLifeToken()), id_(g_nextId++) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine

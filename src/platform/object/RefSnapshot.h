#pragma once
// A snapshot of objects to visit while hooks run (hooks may add, remove or destroy them), taken
// without allocating: snapshots share one stack per type that keeps its storage, and one taken
// inside a hook of another sits above it until it goes out of scope.
#include <cstddef>
#include <vector>

#include "platform/object/Ref.h"

namespace engine {

template <class T>
class RefSnapshot {
 public:
  RefSnapshot() : base_(Stack().size()) {}
  ~RefSnapshot() { Stack().erase(Stack().begin() + static_cast<std::ptrdiff_t>(base_), Stack().end()); }
  RefSnapshot(const RefSnapshot&) = delete;
  RefSnapshot& operator=(const RefSnapshot&) = delete;

  void Push(T* item) { Stack().emplace_back(item); }
  std::size_t size() const { return Stack().size() - base_; }
  // nullptr once destroyed. By index: a snapshot taken meanwhile may move the shared storage.
  T* at(std::size_t i) const { return Stack()[base_ + i].get(); }

 private:
  static std::vector<Ref<T>>& Stack() {
    thread_local std::vector<Ref<T>> stack;
    return stack;
  }
  std::size_t base_;
};

}  // namespace engine

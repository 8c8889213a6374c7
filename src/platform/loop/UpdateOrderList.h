#pragma once
// Components that take part in one step of the frame (Start, Update or LateUpdate), kept in update
// order: the order they were registered with the world (scene load order, then creation order).
//
// Hooks run while the list is walked and may add or remove members (an object activated or
// destroyed by an Update): the walk visits every member once, in order, including one added ahead
// of it, never one removed before its turn, and never one twice.
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class UpdateOrderList {
 public:
  // `order` is the component's registration number; adding a member twice is a caller's fault.
  void Insert(Component& component, std::uint64_t order);
  void Erase(std::uint64_t order);
  std::size_t size() const { return entries_.size(); }

  // Visits the members registered before `limit` (members registered later wait for the next walk).
  template <class Visit>
  void ForEachBefore(std::uint64_t limit, Visit&& visit) {
    std::size_t i = 0;
    while (i < entries_.size() && entries_[i].order < limit) {
      const std::uint64_t order = entries_[i].order;
      const std::uint64_t version = version_;
      visit(*entries_[i].component);
      i = version == version_ ? i + 1 : IndexAfter(order);
    }
  }

 private:
  struct Entry {
    std::uint64_t order;
    Component* component;
  };
  // The first entry of an order above `order`.
  std::size_t IndexAfter(std::uint64_t order) const;

  std::vector<Entry> entries_;
  std::uint64_t version_ = 0;  // bumped by every change, so a walk knows to find its place again
};

}  // namespace engine

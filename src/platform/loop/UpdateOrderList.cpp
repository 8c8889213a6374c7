/*
 * Keeps entries sorted by registration number, so places are found by binary search; each real
 * change raises version_, which tells a running walk to look up its place with IndexAfter.
 */
#include "platform/loop/UpdateOrderList.h"

#include <algorithm>

namespace engine {

// With orders 2, 5, 9, a walk at 5 gets index 2; if 5 was erased during its visit, it gets index
// 1, still the entry of 9.
std::size_t UpdateOrderList::IndexAfter(std::uint64_t order) const {
  auto it = std::upper_bound(entries_.begin(), entries_.end(), order,
                             [](std::uint64_t o, const Entry& e) { return o < e.order; });
  return static_cast<std::size_t>(it - entries_.begin());
}

void UpdateOrderList::Insert(Component& component, std::uint64_t order) {
  // Most arrive in order (new objects): appending is the common case.
  auto pos = entries_.empty() || entries_.back().order < order ? entries_.end()
                                                                : entries_.begin() + static_cast<long>(IndexAfter(order));
  entries_.insert(pos, Entry{order, &component});
  ++version_;
}

void UpdateOrderList::Erase(std::uint64_t order) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), order,
                             [](const Entry& e, std::uint64_t o) { return e.order < o; });
  if (it == entries_.end() || it->order != order) return;
  entries_.erase(it);
  ++version_;
}

}  // namespace engine

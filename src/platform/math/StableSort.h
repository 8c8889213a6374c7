#pragma once

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

// A stable sort that never allocates, for the short lists the engine orders (hits under a pointer
// each frame, cameras, a clip's events). std::stable_sort takes a temporary buffer on every call, and
// with clang the libstdc++ it uses warns about that buffer's deprecated allocator.
// Binary insertion: O(n log n) comparisons, O(n^2) moves in the worst case, fine for a few dozen.
template <class It, class Less>
void StableSort(It first, It last, Less less) {
  for (It i = first; i != last; ++i) {
    // upper_bound keeps equal elements in their original order.
    It slot = std::upper_bound(first, i, *i, less);
    std::rotate(slot, i, std::next(i));
  }
}

}  // namespace engine

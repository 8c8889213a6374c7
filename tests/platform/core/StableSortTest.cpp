#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "platform/math/StableSort.h"

namespace {

// Against an independent order: sorting by (key, original position) is what stability means.
TEST(StableSortTest, OrdersByKeyAndKeepsEqualKeysInTheirOriginalOrder) {
  std::mt19937 random(5);
  for (int size : {0, 1, 2, 7, 64}) {
    std::vector<std::pair<int, int>> items;  // key, original position
    for (int i = 0; i < size; ++i) items.push_back({static_cast<int>(random() % 4), i});
    auto expected = items;
    std::sort(expected.begin(), expected.end());
    engine::StableSort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_EQ(items, expected) << "size " << size;
  }
}

}  // namespace

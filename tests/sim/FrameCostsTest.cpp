// The run's frame costs: the median and the 99th percentile read back from the histogram as a
// sorted list of the frames would give them, to a tenth of a microsecond.
#include <gtest/gtest.h>

#include "sim/FrameCosts.h"

namespace sim {
namespace {

TEST(FrameCostsTest, PercentilesAreThoseOfTheFramesInOrder) {
  FrameCosts costs;
  EXPECT_EQ(costs.PercentileUs(0.5), 0.0) << "no frames, no cost";
  // 1 to 100 microseconds, added out of order.
  for (int us = 100; us >= 1; --us) costs.Add(us * 1000);
  EXPECT_EQ(costs.count(), 100);
  EXPECT_NEAR(costs.PercentileUs(0.5), 51.0, 0.1);
  EXPECT_NEAR(costs.PercentileUs(0.99), 100.0, 0.1);
  EXPECT_NEAR(costs.PercentileUs(0.0), 1.0, 0.1);
  // A frame past the histogram's end counts as its last bin, not as a small one.
  costs.Add(5'000'000'000);
  EXPECT_GE(costs.PercentileUs(1.0), 9999.0);
  // A new span forgets the frames before it.
  costs.Clear();
  EXPECT_EQ(costs.count(), 0);
  EXPECT_EQ(costs.PercentileUs(0.5), 0.0);
  costs.Add(7000);
  EXPECT_NEAR(costs.PercentileUs(1.0), 7.0, 0.1);
}

}  // namespace
}  // namespace sim

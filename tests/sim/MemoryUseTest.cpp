// The resident memory of the process as /proc/self/status gives it, and what a status without the
// two figures gives: nothing, never a zero taken for a reading.
#include <gtest/gtest.h>

#include "sim/MemoryUse.h"

namespace sim {
namespace {

TEST(MemoryUseTest, ReadsResidentAndPeakFromAStatusText) {
  const char* status =
      "Name:\tfarm\nVmPeak:\t  300000 kB\nVmHWM:\t   51234 kB\nVmRSS:\t   40960 kB\nRssAnon:\t   30000 kB\nThreads:\t1\n";
  const auto use = ParseProcStatus(status);
  ASSERT_TRUE(use.has_value());
  EXPECT_EQ(use->residentKb, 40960);
  EXPECT_EQ(use->peakResidentKb, 51234);

  for (const char* broken : {"", "VmRSS:\t 10 kB\n", "VmHWM:\t 10 kB\n", "VmRSS:\t kB\nVmHWM:\t 10 kB\n", "VmRSSx: 5 kB\nVmHWM: 6 kB\n"})
    EXPECT_FALSE(ParseProcStatus(broken).has_value()) << broken;
}

#if defined(__linux__)
TEST(MemoryUseTest, ThisProcessHasAReadingWithItsPeakAtLeastItsResidentMemory) {
  const auto use = ReadMemoryUse();
  ASSERT_TRUE(use.has_value());
  EXPECT_GT(use->residentKb, 0);
  EXPECT_GE(use->peakResidentKb, use->residentKb);
}
#endif

}  // namespace
}  // namespace sim

#pragma once
// The cost of every frame of a run, kept as a histogram of tenth-microsecond bins (up to 10 ms; a
// frame above that counts in the last bin), so a week-long run keeps as little as a minute's and
// adding a frame costs nothing.
#include <cstdint>
#include <vector>

namespace sim {

class FrameCosts {
 public:
  FrameCosts();
  void Add(std::int64_t nanoseconds);
  // The cost that `fraction` (0 to 1) of the frames stay within, in microseconds; 0 without frames.
  double PercentileUs(double fraction) const;
  // Forgets every frame (a new span begins).
  void Clear();
  std::int64_t count() const { return count_; }

 private:
  static constexpr std::int64_t kBinNanos = 100;
  static constexpr std::size_t kBins = 100000;
  std::vector<std::uint32_t> bins_;
  std::int64_t count_ = 0;
};

}  // namespace sim

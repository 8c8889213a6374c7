#include "sim/FrameCosts.h"

#include <algorithm>
#include <cmath>

namespace sim {

FrameCosts::FrameCosts() : bins_(kBins, 0) {}

void FrameCosts::Add(std::int64_t nanoseconds) {
  const std::int64_t bin = std::clamp<std::int64_t>(nanoseconds / kBinNanos, 0, static_cast<std::int64_t>(kBins) - 1);
  ++bins_[static_cast<std::size_t>(bin)];
  ++count_;
}

void FrameCosts::Clear() {
  std::fill(bins_.begin(), bins_.end(), 0u);
  count_ = 0;
}

double FrameCosts::PercentileUs(double fraction) const {
  if (count_ == 0) return 0.0;
  // The frame at that rank, counting from 1, as a sorted list of every frame would hold it.
  const auto rank = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(fraction * double(count_))) + 1, 1, count_);
  std::int64_t seen = 0;
  for (std::size_t bin = 0; bin < kBins; ++bin) {
    seen += bins_[bin];
    if (seen >= rank) return (static_cast<double>(bin) + 0.5) * kBinNanos / 1000.0;
  }
  return static_cast<double>(kBins) * kBinNanos / 1000.0;
}

}  // namespace sim

#pragma once
// The one seedable source of randomness, so a run is repeatable for a seed.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  // [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // [min, max].
  static float Range(float min, float max);
  // [0, 1].
  static float Value();
  static std::uint64_t Next();
};

}  // namespace engine

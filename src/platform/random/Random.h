#pragma once
// The one seedable source of randomness, so a run is repeatable for a seed. The algorithm is ours
// (splitmix64 and a rejection draw), not a standard library's distribution, so a seed gives the same
// numbers with every standard library and on every platform.
#include <cstdint>

namespace engine {

// One generator's state. Random holds the game's; a user whose draws must not shift the game's
// sequence (the built-in player) keeps its own.
class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed) : state_(seed + kGolden) {}

  std::uint64_t Next();
  // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
  std::uint64_t Below(std::uint64_t bound);
  // Uniform in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);

 private:
  static constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;
  std::uint64_t state_;
};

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

/*
 * Draws numbers from one global state that each draw advances, so results depend on the seed and
 * the order of calls; unseeded, it runs as if seeded with 0.
 */
#include "platform/random/Random.h"

namespace engine {

namespace {
// splitmix64 seeding a xorshift-style generator: small, fast, identical on every platform.
std::uint64_t g_state = 0x9E3779B97F4A7C15ull;
}  // namespace

void Random::Seed(std::uint64_t seed) { g_state = seed + 0x9E3779B97F4A7C15ull; }

std::uint64_t Random::Next() {
  std::uint64_t z = (g_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened to 64 bits because the span of two ints can exceed an int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

// A float holds 24 bits exactly, so the largest draw divides to exactly 1.
float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1ull << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine

/*
 * Each draw advances a 64-bit counter by a fixed step and scrambles it; bounded and float draws
 * derive from that, and the Random functions share one stream, so every draw shifts what later
 * callers get.
 */
#include "platform/random/Random.h"

namespace engine {

std::uint64_t RandomStream::Next() {
  std::uint64_t z = (state_ += kGolden);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t RandomStream::Below(std::uint64_t bound) {
  if (bound == 0) return 0;
  // Draws below 2^64 mod bound would make the low results likelier: they are drawn again.
  const std::uint64_t reject = (0 - bound) % bound;
  // With bound 10, reject is 6: draws 0 to 5 are redrawn, so one result may use several steps.
  std::uint64_t r = Next();
  while (r < reject) r = Next();
  return r % bound;
}

int RandomStream::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened before subtracting, since a span such as -2000000000 to 2000000000 overflows int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
}

namespace {
// Until Seed is called, every run draws the sequence of seed 0.
RandomStream g_stream{0};
}  // namespace

void Random::Seed(std::uint64_t seed) { g_stream = RandomStream(seed); }

std::uint64_t Random::Next() { return g_stream.Next(); }

int Random::Range(int min, int maxExclusive) { return g_stream.Range(min, maxExclusive); }

// The top 24 bits fit a float exactly, and the largest, 16777215, gives exactly 1.
float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1ull << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine

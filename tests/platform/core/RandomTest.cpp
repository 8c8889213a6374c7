// The generator's numbers for a seed are part of the game: a run replays only if they stay the
// same on every platform. Any change of algorithm shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/random/Random.h"

namespace {

TEST(RandomTest, ASeedGivesTheSameNumbersEverywhere) {
  engine::RandomStream stream(1);
  EXPECT_EQ(stream.Next(), 0xbeeb8da1658eec67ull);
  EXPECT_EQ(stream.Next(), 0xf893a2eefb32555eull);
  EXPECT_EQ(stream.Next(), 0x71c18690ee42c90bull);

  engine::Random::Seed(1);
  EXPECT_EQ(engine::Random::Next(), 0xbeeb8da1658eec67ull) << "the game's generator is the same algorithm";
}

TEST(RandomTest, BoundedDrawsAreExactForASeed) {
  engine::RandomStream dice(1);
  std::vector<std::uint64_t> rolls;
  for (int i = 0; i < 8; ++i) rolls.push_back(dice.Below(6));
  EXPECT_EQ(rolls, (std::vector<std::uint64_t>{1, 0, 5, 3, 2, 3, 3, 0}));

  // Half of all draws fall below 2^64 mod (2^63 + 1) and are drawn again: four results take twelve.
  engine::RandomStream wide(7);
  const std::uint64_t bound = (1ull << 63) + 1;
  EXPECT_EQ(wide.Below(bound), 0x66984080bab12a01ull);
  EXPECT_EQ(wide.Below(bound), 0x153aeb70673e29caull);
  EXPECT_EQ(wide.Below(bound), 0x75ba4eb728dd632bull);
  EXPECT_EQ(wide.Below(bound), 0x6b0354df4a45b34dull);
  engine::RandomStream same(7);
  for (int i = 0; i < 12; ++i) same.Next();
  EXPECT_EQ(wide.Next(), same.Next());
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
  engine::RandomStream stream(3);
  for (int i = 0; i < 1000; ++i) {
    const int r = stream.Range(-3, 4);
    ASSERT_GE(r, -3);
    ASSERT_LT(r, 4);
  }
  EXPECT_EQ(stream.Range(5, 5), 5) << "an empty range answers its start";
  EXPECT_EQ(stream.Below(0), 0u);
  EXPECT_EQ(stream.Below(1), 0u);
}

}  // namespace

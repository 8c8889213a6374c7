// Capsule against box, the contact of every character step: depth and push-out direction checked
// against a brute-force search along the capsule's core.
#include <gtest/gtest.h>

#include <random>

#include "platform/physics/Shape.h"

using namespace engine;

namespace {

// The least signed distance from the segment to the box: dense samples, then a narrowing search
// around the best one (the distance is convex along the segment).
float LeastDistance(const WorldShape& box, const Vec3& a, const Vec3& b) {
  constexpr int kSamples = 4000;
  int best = 0;
  float bestD = box.SignedDistance(a);
  for (int i = 1; i <= kSamples; ++i) {
    const float d = box.SignedDistance(a + (b - a) * (static_cast<float>(i) / kSamples));
    if (d < bestD) bestD = d, best = i;
  }
  float lo = std::max(0, best - 1) / static_cast<float>(kSamples),
        hi = std::min(kSamples, best + 1) / static_cast<float>(kSamples);
  for (int i = 0; i < 60; ++i) {
    const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (box.SignedDistance(a + (b - a) * m1) <= box.SignedDistance(a + (b - a) * m2))
      hi = m2;
    else
      lo = m1;
  }
  return std::min(bestD, box.SignedDistance(a + (b - a) * (0.5f * (lo + hi))));
}

void ExpectMatchesSearch(const WorldShape& box, const Vec3& a, const Vec3& b, float radius, bool pushOutResolves) {
  const WorldShape capsule = WorldShape::MakeRound(a, b, radius);
  const ShapeContact c = ComputeContact(capsule, box);
  EXPECT_NEAR(c.depth, radius - LeastDistance(box, a, b), 2e-4f);
  EXPECT_NEAR(glm::length(c.normal), 1.f, 1e-4f);
  const ShapeContact reversed = ComputeContact(box, capsule);
  EXPECT_NEAR(reversed.depth, c.depth, 1e-6f);
  EXPECT_NEAR(glm::length(reversed.normal + c.normal), 0.f, 1e-5f);
  if (pushOutResolves && c.depth > 1e-3f) {
    // Pushed out along the normal by the depth, it just touches.
    const Vec3 out = c.normal * c.depth;
    const ShapeContact after = ComputeContact(WorldShape::MakeRound(a + out, b + out, radius), box);
    EXPECT_NEAR(after.depth, 0.f, 2e-3f);
  }
}

TEST(ShapeTest, CapsuleAgainstBoxMatchesASearchAlongTheCore) {
  std::mt19937 rng(3);
  auto between = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(i);
    const Quat turn = glm::normalize(Quat{between(-1, 1), between(-1, 1), between(-1, 1), between(-1, 1)});
    const WorldShape box = WorldShape::MakeBox({between(-1, 1), between(-1, 1), between(-1, 1)}, turn,
                                               {between(0.05f, 2), between(0.05f, 2), between(0.05f, 2)});
    const Vec3 a{between(-3, 3), between(-3, 3), between(-3, 3)};
    const Vec3 b = i % 5 == 0 ? a : a + Vec3{between(-3, 3), between(-3, 3), between(-3, 3)};  // spheres too
    ExpectMatchesSearch(box, a, b, between(0.05f, 1.f), false);
  }
}

TEST(ShapeTest, CapsuleAgainstBoxInTheCasesCharactersMeet) {
  const WorldShape floor = WorldShape::MakeBox({0, -0.5f, 0}, math::Identity, {20, 0.5f, 20});
  const WorldShape wall = WorldShape::MakeBox({2, 1, 0}, math::FromEuler({0, 30, 0}), {0.5f, 1, 10});
  struct Case {
    const char* what;
    const WorldShape* box;
    Vec3 a, b;
    bool pushOutResolves;  // one push along the normal is enough when the core stays outside
  };
  const std::vector<Case> cases = {
      {"standing on the floor", &floor, {0, 0.49f, 0}, {0, 1.51f, 0}, true},
      {"sunk into the floor", &floor, {0, 0.3f, 0}, {0, 1.3f, 0}, true},
      {"leaning on a turned wall", &wall, {1.2f, 0.5f, 0}, {1.2f, 1.5f, 0}, true},
      {"core inside the wall", &wall, {1.9f, 0.5f, 0.3f}, {2.1f, 1.5f, -0.2f}, false},
      {"through the wall from side to side", &wall, {0, 1, 0}, {4, 1, 0.5f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectMatchesSearch(*c.box, c.a, c.b, 0.5f, c.pushOutResolves);
  }
}

TEST(ShapeTest, ACapsuleLyingFlatOnABoxTouchesAtItsFirstEnd) {
  // Every point of the core is equally near: the contact is reported under the first end, as a
  // search from that end finds it.
  const WorldShape floor = WorldShape::MakeBox({0, -0.5f, 0}, math::Identity, {20, 0.5f, 20});
  const ShapeContact c = ComputeContact(WorldShape::MakeRound({-1, 0.4f, 0}, {1, 0.4f, 0}, 0.5f), floor);
  EXPECT_NEAR(c.depth, 0.1f, 1e-5f);
  EXPECT_NEAR(c.normal.y, 1.f, 1e-6f);
  EXPECT_NEAR(c.point.x, -1.f, 1e-4f);
}

}  // namespace

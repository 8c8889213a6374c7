#include <gtest/gtest.h>

#include "platform/math/Math.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Reading the angles back and setting them again must not turn the object, also near straight up or down
// where yaw and roll share an axis.
TEST(MathTest, EulerAnglesRoundTripKeepsTheRotation) {
  const Vec3 cases[] = {{0, 0, 0},      {30, 45, 60},    {45, 250, 200},  {90, 30, 0},      {270, 200, 0},
                        {89.2f, 60, 180}, {89.7f, 120, 180}, {90.8f, 165, 0}, {89.95f, 10, 20}, {270.5f, 30, 40},
                        {269.3f, 300, 90}};
  for (const Vec3& degrees : cases) {
    SCOPED_TRACE(testing::Message() << degrees.x << ", " << degrees.y << ", " << degrees.z);
    const Quat q = math::FromEuler(degrees);
    const Vec3 back = math::ToEuler(q);
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.f);
      EXPECT_LT(v, 360.f);
    }
    const Quat again = math::FromEuler(back);
    // 0.004 is about a quarter of a degree.
    ExpectNear(again * math::Forward, q * math::Forward, 0.004f);
    ExpectNear(again * math::Up, q * math::Up, 0.004f);
  }
}

// Looking along the up hint has no unique roll: it must match the look that leans a little towards +Z,
// so a camera passing over its target does not spin half a turn.
TEST(MathTest, LookRotationFacesTheDirectionWithUpTowardsTheHint) {
  struct Case {
    Vec3 direction, forward, up;
  };
  const Case cases[] = {
      {{0, 0, 5}, {0, 0, 1}, {0, 1, 0}},
      {{3, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -1}, {0, 0, -1}, {0, 1, 0}},
      {{1, -1, 0}, {0.70710678f, -0.70710678f, 0}, {0.70710678f, 0.70710678f, 0}},
      {{0, -2, 0}, {0, -1, 0}, {0, 0, 1}},
      {{0, -1, 0.0001f}, {0, -1, 0}, {0, 0, 1}},
      {{0, 2, 0}, {0, 1, 0}, {0, 0, -1}},
      {{0, 1, 0.0001f}, {0, 1, 0}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direction.x << ", " << c.direction.y << ", " << c.direction.z);
    const Quat q = math::LookRotation(c.direction);
    ExpectNear(q * math::Forward, c.forward, 1e-3f);
    ExpectNear(q * math::Up, c.up, 1e-3f);
  }
}

}  // namespace

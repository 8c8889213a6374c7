/*
 * Tests the easing curves in two ways: sample points against formulas worked out here, and the end
 * points of every curve named in the enum. The first catches a wrong shape, the second a jump at
 * the start or finish of a tween.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265358979f;

// Closed forms of the Penner curves, written out independently of the library.
struct Case {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, CurvesMatchTheirClosedForms) {
  // Overshoot constant of the back curves. InBack at 0.5 gives 0.25 * (2.70158 * 0.5 - 1.70158),
  // about -0.088: values outside 0 to 1 are right in mid-curve.
  const float s = 1.70158f;
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 1.f - 0.75f * 0.75f},
      {Ease::InOutQuad, 0.25f, 2.f * 0.25f * 0.25f},
      {Ease::InOutQuad, 0.75f, 1.f - 2.f * 0.25f * 0.25f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 4.f * 0.25f * 0.25f * 0.25f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 1.f - 0.03125f},
      {Ease::InSine, 0.5f, 1.f - std::cos(0.5f * kPi / 2.f)},
      {Ease::OutSine, 0.5f, std::sin(0.5f * kPi / 2.f)},
      {Ease::InExpo, 0.5f, std::pow(2.f, 10.f * (0.5f - 1.f))},
      {Ease::OutCirc, 0.5f, std::sqrt(1.f - 0.25f)},
      {Ease::InBack, 0.5f, 0.25f * ((s + 1.f) * 0.5f - s)},
      {Ease::OutBounce, 0.5f, 7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.f) + 0.75f},
      {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
      {Ease::InBounce, 0.5f, 1.f - (7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.f) + 0.75f)},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f)
        << EnumNames<Ease>::Get()[static_cast<int>(c.ease)] << " at " << c.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  const auto& names = EnumNames<Ease>::Get();
  // Names are indexed by enum value, so the values must run from 0 without gaps and InOutBounce
  // must stay last; a curve added after it fails here.
  ASSERT_EQ(names.size(), static_cast<std::size_t>(Ease::InOutBounce) + 1);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto ease = static_cast<Ease>(i);
    // Exact equality on purpose: the plain InExpo formula gives 2^-10 at 0, about 0.001, which
    // would not pass. Times past the end, such as 1.5, must hold at 1.
    EXPECT_EQ(Evaluate(ease, 0.f), 0.f) << names[i];
    EXPECT_EQ(Evaluate(ease, 1.f), 1.f) << names[i];
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.f) << names[i];
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace

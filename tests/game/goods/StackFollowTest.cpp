/*
 * Runs a sack and a box through one table of lag settings and checks how far each moves towards
 * its place in a stack in one frame. Both get their anchor, offset height and capacity and index
 * pair from SetUpdatePos, then wait for BeginFollow or SetFollowState before they move. Position
 * lags by the case's fraction, while rotation is taken over whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/goods/GoodsFixture.h"
#include "platform/math/Math.h"

namespace {

using engine::Vec3;

struct LagCase {
  const char* name;
  float minLerp;
  float maxLerp;
  bool useMin;
  bool useMax;
  int capacity;
  int index;
  float fraction;  // of the way to its place covered in one frame
};

// The fraction falls from the maximum at the bottom towards the minimum by index / capacity: index
// 4 of 10 between 0.5 and 1 gives 1 - 0.5 * 0.4 = 0.8. A result above 1 counts as 1, and so does a
// capacity of 0.
const LagCase kLagCases[] = {
    {"BothBoundsOneSitsOnThePlace", 1.f, 1.f, false, false, 10, 7, 1.f},
    {"FifthOfTenBetweenHalfAndOne", 0.5f, 1.f, false, false, 10, 4, 0.8f},
    {"BottomFollowsAtTheMaximum", 0.5f, 1.f, false, false, 10, 0, 1.f},
    {"ForcedMinimum", 0.5f, 1.f, true, false, 10, 0, 0.5f},
    {"ForcedMaximum", 0.5f, 1.f, false, true, 10, 9, 1.f},
    {"FactorAboveOneIsClamped", 0.2f, 2.f, false, false, 10, 0, 1.f},
    {"APileWithoutCapacityDoesNotLag", 0.5f, 1.f, false, false, 0, 3, 1.f},
};

class StackFollowTest : public farmtest::GoodsFixture, public ::testing::WithParamInterface<LagCase> {};

// Feed and box share the follow step; each item is checked through its own per-frame update.
TEST_P(StackFollowTest, OneFrameCoversTheLagFractionAndTakesTheAnchorsRotation) {
  const LagCase& c = GetParam();
  engine::GameObject* anchor = engine::GameObject::Create("Anchor");
  anchor->transform().setPosition({10.f, 2.f, 0.f});
  anchor->transform().setEulerAngles({0.f, 90.f, 0.f});
  const Vec3 place{10.f, 3.f, 0.f};  // anchor raised by the offset height 1

  Feed* feed = MakeFeed();
  feed->m_minLerpSpeed = c.minLerp;
  feed->m_maxLerpSpeed = c.maxLerp;
  feed->m_isUseMinLerp = c.useMin;
  feed->m_isUseMaxLerp = c.useMax;
  Box* box = MakeBox(2);
  box->m_minLerpSpeed = c.minLerp;
  box->m_maxLerpSpeed = c.maxLerp;
  box->m_isUseMinLerp = c.useMin;
  box->m_isUseMaxLerp = c.useMax;

  feed->SetUpdatePos(&anchor->transform(), 1.f, {c.capacity, c.index});
  box->SetUpdatePos(&anchor->transform(), 1.f, {c.capacity, c.index});
  // Neither item follows yet. A box that moved in this frame would miss its fraction below in the
  // cases under 1.
  Frames(1);
  EXPECT_EQ(feed->transform().position(), Vec3(0.f)) << "a sack follows only once it has landed";

  feed->BeginFollow();
  box->SetFollowState(true);
  Frames(1);
  for (engine::Component* item : {static_cast<engine::Component*>(feed), static_cast<engine::Component*>(box)}) {
    // Both items start at the origin, so one frame brings them to the place times the fraction: x
    // = 8 and y = 2.4 at 0.8.
    const Vec3 at = item->transform().position();
    EXPECT_NEAR(at.x, place.x * c.fraction, 1e-4f) << item->TypeName();
    EXPECT_NEAR(at.y, place.y * c.fraction, 1e-4f) << item->TypeName();
    EXPECT_NEAR(engine::math::Angle(item->transform().forward(), anchor->transform().forward()), 0.f, 0.01f)
        << item->TypeName();
  }
  EXPECT_FLOAT_EQ(feed->FollowOffsetHeight(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Lag, StackFollowTest, ::testing::ValuesIn(kLagCases),
                         [](const ::testing::TestParamInfo<LagCase>& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Checks how a carried item follows its anchor, first through Feed and Box and then through
 * StackFollow::PileStep directly. The parameterized test gives both goods the same lag settings,
 * runs one step and compares the distance covered with the expected fraction. The second test
 * moves two identical sets of items, one by PileStep::Move and one by plain world position and
 * rotation sets, and requires bit-equal local poses. A step is built from the anchor after the
 * anchor has moved and is then shared by the items of that frame.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/goods/GoodsFixture.h"
#include "goods/StackFollow.h"
#include "platform/math/Math.h"

namespace {

using engine::Vec3;

// One set of lag settings, given alike to a sack and a box, with the share of the distance a
// single step must cover.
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

// The factor falls from the maximum at the bottom by index / capacity of the range: for index 4 of
// 10 between 0.5 and 1 it is 1 - 0.5 * 4 / 10 = 0.8. The forced cases use an index whose normal
// factor differs, so the flag has to decide: index 0 would give 1 instead of 0.5, and index 9
// would give 0.55 instead of 1. A factor of 2 is cut to 1, and capacity 0 must not end in a
// division by zero.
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

// Feed and box share the follow step; each item is checked through the step its carrier gives it.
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
  const auto stepPile = [&] {
    StackFollow::PileStep step(anchor->transform());
    feed->StepFollow(step);
    box->StepFollow(step);
  };
  // This step comes before BeginFollow, so the sack has to stay at the origin even though its
  // anchor is already set.
  stepPile();
  EXPECT_EQ(feed->transform().position(), Vec3(0.f)) << "a sack follows only once it has landed";

  feed->BeginFollow();
  box->SetFollowState(true);
  stepPile();
  for (engine::Component* item : {static_cast<engine::Component*>(feed), static_cast<engine::Component*>(box)}) {
    const Vec3 at = item->transform().position();
    // Both items start at the origin, so the covered fraction is simply a share of the place: 0.8
    // gives x = 8 and y = 2.4.
    EXPECT_NEAR(at.x, place.x * c.fraction, 1e-4f) << item->TypeName();
    EXPECT_NEAR(at.y, place.y * c.fraction, 1e-4f) << item->TypeName();
    // Rotation does not lag: even at a fraction of 0.5 the item faces fully the anchor's way after
    // one step.
    EXPECT_NEAR(engine::math::Angle(item->transform().forward(), anchor->transform().forward()), 0.f, 0.01f)
        << item->TypeName();
  }
  EXPECT_FLOAT_EQ(feed->FollowOffsetHeight(), 1.f);
}

// The case name becomes part of the test name, so googletest needs it unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Lag, StackFollowTest, ::testing::ValuesIn(kLagCases),
                         [](const ::testing::TestParamInfo<LagCase>& info) { return std::string(info.param.name); });

// The pile's step stores exactly what setting each item's world position and rotation stores,
// under parents that are moved, turned and scaled, and leaves an item at rest untouched.
class PileStepTest : public farmtest::GoodsFixture {};

TEST_F(PileStepTest, StoresTheSamePoseAsWorldSetsAndLeavesAPileAtRestAlone) {
  engine::GameObject* carrier = engine::GameObject::Create("Carrier");
  carrier->transform().setPosition({3.f, 0.5f, -2.f});
  carrier->transform().setEulerAngles({0.f, 37.f, 0.f});
  engine::GameObject* anchor = engine::GameObject::Create("Anchor");
  // The anchor hangs tilted under a turning carrier, so its world pose has to be composed from
  // both transforms.
  anchor->transform().SetParent(&carrier->transform(), false);
  anchor->transform().setLocalPosition({0.f, 1.2f, -0.4f});
  anchor->transform().setLocalEulerAngles({4.f, 0.f, 0.f});

  struct Parent {
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
  };
  // An identity parent, one moved and turned, and one tilted on several axes with a uniform scale
  // of 2, so the conversion from world to local pose is exercised in each part.
  const Parent parents[] = {
      {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}},
      {{-7.f, 0.f, 11.f}, {0.f, 123.f, 0.f}, {1.f, 1.f, 1.f}},
      {{1.5f, -2.f, 0.25f}, {10.f, -50.f, 3.f}, {2.f, 2.f, 2.f}},
  };
  // One factor per item: the first lands on its place each frame, while the other two stay behind
  // and carry their error into the next frame.
  const float factors[] = {1.f, 0.75f, 0.31f};
  for (const Parent& pc : parents) {
    engine::GameObject* pool = engine::GameObject::Create("Pool");
    pool->transform().setPosition(pc.position);
    pool->transform().setEulerAngles(pc.euler);
    pool->transform().setLocalScale(pc.scale);
    std::vector<engine::Transform*> stepped, set;
    for (int i = 0; i < 3; ++i)
      for (auto* list : {&stepped, &set}) {
        engine::GameObject* item = engine::GameObject::Create("Item");
        item->transform().SetParent(&pool->transform(), false);
        item->transform().setLocalPosition({0.3f * static_cast<float>(i), 0.f, -1.f});
        list->push_back(&item->transform());
      }
    for (int frame = 0; frame < 4; ++frame) {
      carrier->transform().setPosition(carrier->transform().position() + Vec3(0.37f, 0.f, -0.19f));
      carrier->transform().setEulerAngles({0.f, 37.f + 9.f * static_cast<float>(frame), 0.f});
      // Built after the carrier has moved, since the reference below reads the anchor's new pose
      // too.
      StackFollow::PileStep step(anchor->transform());
      for (int i = 0; i < 3; ++i) {
        const float height = 0.4f * static_cast<float>(i);
        step.Move(*stepped[i], height, factors[i]);
        engine::Transform& t = *set[i];
        // The height is added along the world's up axis, not the anchor's, which is tilted by 4
        // degrees.
        const Vec3 place = anchor->transform().position() + engine::math::Up * height;
        t.setPosition(engine::math::Lerp(t.position(), place, factors[i]));
        t.setRotation(anchor->transform().rotation());
        SCOPED_TRACE("frame " + std::to_string(frame) + " item " + std::to_string(i));
        // Compared byte by byte, without tolerance, so a different order of float operations that
        // changes the last bit fails here.
        EXPECT_EQ(0, std::memcmp(&stepped[i]->localPosition(), &t.localPosition(), sizeof(Vec3)));
        EXPECT_EQ(0, std::memcmp(&stepped[i]->localRotation(), &t.localRotation(), sizeof(engine::Quat)));
      }
    }
    // At rest: the anchor still and each item on its place (a factor of 1) is not touched again.
    StackFollow::PileStep settle(anchor->transform());
    settle.Move(*stepped[0], 0.f, 1.f);
    // Taken after the settling move, so the second move, with the anchor unmoved, is the only one
    // that could raise the serial.
    const std::uint64_t serial = stepped[0]->poseSerial();
    StackFollow::PileStep again(anchor->transform());
    again.Move(*stepped[0], 0.f, 1.f);
    EXPECT_EQ(stepped[0]->poseSerial(), serial) << "a pile at rest costs no transform change";
  }
}

}  // namespace

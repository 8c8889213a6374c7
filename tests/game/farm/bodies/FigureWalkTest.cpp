// A figure's limbs, built in code: the swing grows with the walking speed up to its widest, the
// legs go opposite ways and each arm against its leg; carrying holds the arms forward; standing,
// the limbs settle at rest and are left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actors/figure/FigureWalk.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

namespace farmtest {
namespace {

using engine::Vec3;

constexpr const char* kCarrierAnimator = R"({
  "defaultState": "Idle",
  "parameters": [{"name": "State", "type": "int", "default": 0}],
  "states": [{"name": "Idle", "clip": "idle", "length": 1, "loop": true}]
})";

class FigureWalkTest : public WorldTest {
 protected:
  FigureWalkTest() {
    engine::GameObject* go = engine::GameObject::Create("Figure");
    anim = go->AddComponent<engine::Animator>();
    anim->SetController(engine::AnimatorController::FromText(kCarrierAnimator, "figure_test.json"));
    figure = go->AddComponent<FigureWalk>();
    figure->m_leftLeg = Limb(go, {-0.14f, 0.82f, 0.f});
    figure->m_rightLeg = Limb(go, {0.14f, 0.82f, 0.f});
    figure->m_leftArm = Limb(go, {-0.37f, 1.36f, 0.f});
    figure->m_rightArm = Limb(go, {0.37f, 1.36f, 0.f});
    Frames(1);
  }

  static engine::Transform* Limb(engine::GameObject* parent, const Vec3& at) {
    engine::GameObject* limb = engine::GameObject::Create("Limb", &parent->transform());
    limb->transform().setLocalPosition(at);
    return &limb->transform();
  }

  // Where the limb's end (0.6 down it) points, in the figure's space: +z is in front.
  static Vec3 End(const engine::Transform& limb) { return limb.localRotation() * Vec3(0.f, -0.6f, 0.f); }

  // Walks along +z at `speed` for `seconds`; the widest leg swing seen (degrees).
  float WalkAt(float speed, double seconds) {
    float widest = 0.f;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      figure->transform().setPosition(figure->transform().position() + Vec3(0.f, 0.f, speed / 60.f));
      Frames(1);
      const Vec3 leg = End(*figure->m_leftLeg);
      widest = std::max(widest, std::fabs(std::atan2(leg.z, -leg.y)) * 57.2958f);
    }
    return widest;
  }

  engine::Animator* anim = nullptr;
  FigureWalk* figure = nullptr;
};

TEST_F(FigureWalkTest, TheSwingGrowsWithSpeedUpToItsWidestAndTheLimbsGoOppositeWays) {
  const float slow = WalkAt(1.f, 2.0);
  const float brisk = WalkAt(2.5f, 2.0);
  const float fast = WalkAt(6.f, 2.0);
  EXPECT_GT(slow, 5.f);
  EXPECT_GT(brisk, slow * 1.8f);
  EXPECT_NEAR(fast, figure->m_swingAngle, 1.5f) << "the widest swing is the figure's own";
  // Mid-stride: the legs swing opposite ways, each arm against its leg.
  const Vec3 left = End(*figure->m_leftLeg), right = End(*figure->m_rightLeg);
  const Vec3 leftArm = End(*figure->m_leftArm);
  EXPECT_LT(left.z * right.z, 0.f);
  EXPECT_LT(left.z * leftArm.z, 0.f);
}

TEST_F(FigureWalkTest, StandingTheLimbsSettleAtRestAndAreLeftAlone) {
  WalkAt(3.f, 1.0);
  EXPECT_FALSE(figure->resting());
  Frames(30);
  ASSERT_TRUE(figure->resting());
  for (const auto* limb : {&figure->m_leftLeg, &figure->m_rightLeg, &figure->m_leftArm, &figure->m_rightArm})
    EXPECT_EQ((*limb)->localRotation(), engine::math::Identity);
  // Left alone: a pose set from outside stays (nothing writes the limbs while the figure stands).
  const engine::Quat bent = engine::math::AngleAxis(10.f, engine::math::Right);
  figure->m_leftLeg->setLocalRotation(bent);
  Frames(10);
  EXPECT_EQ(figure->m_leftLeg->localRotation(), bent);
}

TEST_F(FigureWalkTest, CarryingHoldsTheArmsForwardAndPuttingDownLowersThem) {
  anim->SetInteger("State", 1);  // standing, carrying
  Frames(30);
  for (const auto* arm : {&figure->m_leftArm, &figure->m_rightArm}) EXPECT_GT(End(**arm).z, 0.5f) << "held forward";
  EXPECT_TRUE(figure->resting());
  WalkAt(3.f, 1.0);
  EXPECT_GT(End(*figure->m_leftArm).z, 0.5f) << "the held arms do not swing";
  anim->SetInteger("State", 0);
  Frames(30);
  for (const auto* arm : {&figure->m_leftArm, &figure->m_rightArm}) EXPECT_NEAR(End(**arm).z, 0.f, 1e-4f);
}

}  // namespace
}  // namespace farmtest

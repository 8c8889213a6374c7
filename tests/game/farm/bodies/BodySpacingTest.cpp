// Bodies that keep apart, on a floor built in code: a walker whose path runs through the farmer
// steps round him, one in a gap the farmer fills gives way and gets through, and both keep a body's
// width between them otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actors/figure/BodySpacing.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "support/TestWorld.h"

namespace farmtest {
namespace {

using engine::Vec3;

class BodySpacingTest : public WorldTest {
 protected:
  BodySpacingTest() {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform().setPosition({0.f, -0.05f, 0.f});
    floor->AddComponent<engine::BoxCollider>()->size = Vec3{20.f, 0.1f, 20.f};
    engine::NavMeshSurface* surface = floor->AddComponent<engine::NavMeshSurface>();
    surface->center = {0.f, 0.05f, 0.f};
    surface->size = {20.f, 20.f};
  }

  static void Wall(const Vec3& at, const Vec3& size) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform().setPosition(at);
    engine::BoxCollider* box = wall->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = {0.f, size.y * 0.5f, 0.f};
  }

  // The farmer's body: an upright capsule controller standing at `at`.
  BodySpacing* Farmer(const Vec3& at) {
    engine::GameObject* go = engine::GameObject::Create("Farmer");
    go->transform().setPosition(at);
    engine::CharacterController* controller = go->AddComponent<engine::CharacterController>();
    controller->center = Vec3{0.f, 0.9f, 0.f};
    controller->radius = 0.4f;
    controller->height = 1.8f;
    farmer = go->AddComponent<BodySpacing>();
    farmer->m_yields = false;
    return farmer;
  }

  // A worker's body: a navigation agent walking at 3 units a second.
  BodySpacing* Walker(const Vec3& at) {
    engine::GameObject* go = engine::GameObject::Create("Walker");
    go->transform().setPosition(at);
    agent = go->AddComponent<engine::NavMeshAgent>();
    agent->speed = 3.f;
    agent->angularSpeed = 720.f;
    walker = go->AddComponent<BodySpacing>();
    return walker;
  }

  static float Apart(const BodySpacing& a, const BodySpacing& b) {
    const Vec3 d = a.transform().position() - b.transform().position();
    return std::sqrt(d.x * d.x + d.z * d.z);
  }

  // Walks the walker to `target` (up to `seconds`): whether it got there, the nearest the two came
  // while the walker was not giving way, and whether it ever gave way.
  struct Walk {
    bool arrived = false;
    float nearest = 1e9f;
    bool gaveWay = false;
  };
  Walk WalkTo(const Vec3& target, double seconds) {
    Walk walk;
    Frames(1);
    EXPECT_TRUE(agent->SetDestination(target));
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      Frames(1);
      walk.gaveWay |= walker->givingWay();
      if (!walker->givingWay()) walk.nearest = std::min(walk.nearest, Apart(*walker, *farmer));
      const Vec3 d = walker->transform().position() - target;
      if (std::sqrt(d.x * d.x + d.z * d.z) < 0.05f) {
        walk.arrived = true;
        break;
      }
    }
    return walk;
  }

  BodySpacing* farmer = nullptr;
  BodySpacing* walker = nullptr;
  engine::NavMeshAgent* agent = nullptr;
};

TEST_F(BodySpacingTest, AWalkerWhosePathRunsThroughTheFarmerStepsRoundHim) {
  Farmer({0.f, 0.f, 0.f});
  Walker({0.f, 0.f, -5.f});
  const Walk walk = WalkTo({0.f, 0.f, 5.f}, 10.0);
  EXPECT_TRUE(walk.arrived);
  EXPECT_FALSE(walk.gaveWay) << "there was room to step round";
  EXPECT_GT(walk.nearest, 0.7f) << "the two bodies merged";
  // He was bumped, not carried along.
  const Vec3 at = farmer->transform().position();
  EXPECT_LT(std::sqrt(at.x * at.x + at.z * at.z), 0.6f);
}

TEST_F(BodySpacingTest, AWalkerHeldUpInAGapTheFarmerFillsGivesWayAndGetsThrough) {
  // A corridor along z, 1.2 wide: one body fills it.
  Wall({-1.6f, 0.f, 0.f}, {2.f, 2.f, 4.f});
  Wall({1.6f, 0.f, 0.f}, {2.f, 2.f, 4.f});
  Farmer({0.f, 0.f, 0.f});
  Walker({0.f, 0.f, -5.f});
  const Walk walk = WalkTo({0.f, 0.f, 5.f}, 15.0);
  EXPECT_TRUE(walk.arrived) << "the walker stayed stuck behind the farmer";
  EXPECT_TRUE(walk.gaveWay);
  EXPECT_GT(walk.nearest, 0.7f) << "the bodies merged before the walker gave way";
  EXPECT_FALSE(walker->givingWay()) << "clear of him again, it is solid again";
}

TEST_F(BodySpacingTest, BodiesOnOneSpotPartAndAPushedWalkerStaysOnTheWalkableGround) {
  Wall({3.f, 0.f, 0.f}, {2.f, 2.f, 6.f});  // its walkable edge is at x = 1.6
  Farmer({1.4f, 0.f, 0.f});
  Walker({1.4f, 0.f, 0.f});
  Frames(60);
  EXPECT_GT(Apart(*walker, *farmer), 0.75f);
  // The mesh's edge lies within half a voxel (0.1) of the true one.
  EXPECT_LE(walker->transform().position().x, 1.7f) << "pushed into the wall";
  EXPECT_LE(farmer->transform().position().x, 1.7f) << "pushed into the wall";
}

}  // namespace
}  // namespace farmtest

/*
 * Checks how a character controller moves: falling and standing, walking speed, sliding along
 * walls, what it passes through, and bad input. The fixture starts the farmer 1.5 above the
 * ground, so tests that measure walking first run Walk with zero speed until he has landed. Walk
 * attaches a temporary component that calls SimpleMove from Update, so the motion happens inside
 * the frame loop.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PhysicsFixture.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

using namespace engine;
using namespace physicstest;

namespace {

class CharacterTest : public farmtest::WorldTest {
 protected:
  CharacterTest() {
    MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, false, "Floor");
    farmer = GameObject::Create("Farmer");
    farmer->setTag("Player");
    farmer->transform().setPosition({0, 1.5f, 0});
    cc = farmer->AddComponent<CharacterController>();
    cc->radius = 0.5f;
    cc->height = 2.f;
    cc->center = {0, 1, 0};
  }
  // Calls SimpleMove every frame, like the farmer's movement code.
  void Walk(Vec3 speed, int frames) {
    class Walker : public Component {
     public:
      CharacterController* cc = nullptr;
      Vec3 speed{0.f};
      void Update() override { cc->SimpleMove(speed); }
    };
    auto* w = farmer->AddComponent<Walker>();
    // Update uses this pointer unchecked, so it must be set before the first frame runs.
    w->cc = cc;
    w->speed = speed;
    Frames(frames);
    // A walker left behind would keep calling SimpleMove and add its motion to the next Walk.
    GameObject::DestroyImmediate(w);
  }

  GameObject* farmer;
  CharacterController* cc;
};

TEST_F(CharacterTest, FallsOntoTheGroundAndStandsThere) {
  Walk({0, 0, 0}, 90);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(farmer->transform().position().y, 0.f, 0.02f);
  Walk({0, 0, 0}, 30);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(farmer->transform().position().y, 0.f, 0.02f);
}

TEST_F(CharacterTest, WalksAtItsSpeedIgnoringTheVerticalPart) {
  Walk({0, 0, 0}, 60);
  Walk({3, 50, 0}, 60);  // one second at 3 per second
  EXPECT_NEAR(farmer->transform().position().x, 3.f, 0.05f);
  EXPECT_NEAR(farmer->transform().position().y, 0.f, 0.02f);
  EXPECT_NEAR(cc->velocity().x, 3.f, 0.05f);
}

TEST_F(CharacterTest, SlidesAlongAWallInsteadOfStopping) {
  // A wall across +x at x = 2 (its face at x = 1.5); walking diagonally into it.
  MakeBox("Wall", {2, 1, 0}, {1, 2, 20});
  Walk({0, 0, 0}, 30);
  // Free of the wall he would go 8 units along both axes; only the x part may be lost.
  Walk({4, 0, 4}, 120);  // two seconds
  const Vec3 p = farmer->transform().position();
  EXPECT_NEAR(p.x, 1.0f, 0.03f);  // held at the wall face minus the radius
  EXPECT_GT(p.z, 7.5f);           // kept going along the wall
  EXPECT_NEAR(p.y, 0.f, 0.02f);
}

TEST_F(CharacterTest, TriggersAndFastBodiesDoNotBlockButIgnoredLayersPassThrough) {
  MakeBox("Zone", {2, 1, 0}, {1, 2, 2}, true);
  auto* coin = MakeSphere("Coin", {4, 1, 0}, 0.5f);
  coin->gameObject().AddComponent<Rigidbody>()->useGravity = false;
  auto* wall = MakeBox("Fence", {6, 1, 0}, {1, 2, 2});
  wall->gameObject().setLayer(5);
  farmer->setLayer(6);
  Physics::IgnoreLayerCollision(5, 6, true);
  Walk({0, 0, 0}, 30);
  Walk({8, 0, 0}, 60);
  // Eight units in one second, past the zone, the coin and the fence, which ends at x = 6.5.
  EXPECT_GT(farmer->transform().position().x, 7.5f);
}

TEST_F(CharacterTest, NonFiniteMotionIsIgnoredWithAWarning) {
  farmtest::LogCapture log;
  const Vec3 before = farmer->transform().position();
  cc->Move({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  Walk({std::numeric_limits<float>::infinity(), 0, 0}, 1);
  // Exact equality includes the height: he is still in the air, so the rejected frame must not
  // apply gravity either.
  EXPECT_EQ(farmer->transform().position(), before);
  // One warning from Move and one from the single frame of SimpleMove.
  EXPECT_EQ(log.Count(LogType::Warning), 2);
}

}  // namespace

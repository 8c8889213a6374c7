/*
 * Runs rigid bodies through the world's physics and checks where they end up and which contacts
 * their components hear about. Each test places colliders, adds a Rigidbody to what should move,
 * attaches a Recorder to what should listen, and then advances the world by seconds or frames.
 * Recorded events are compared as text holding the kind of contact and the other object's name and
 * tag. Some handlers destroy objects or disable colliders during the notification itself, so the
 * order in which contacts are reported matters as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsFixture.h"
#include "platform/physics/PhysicsSystem.h"

using namespace engine;
using namespace physicstest;

namespace {

class BodyTest : public farmtest::WorldTest {};

TEST_F(BodyTest, ThrownCoinLandsOnTheFloorReportsOneCollisionAndRests) {
  // Centred half its height below zero, so the top face is at y = 0. The coin is 0.1 thick and
  // must rest with its centre at 0.05.
  auto* floor = MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, false, "Floor");
  auto* coin = MakeBox("Coin", {0, 1, 0}, {0.4f, 0.1f, 0.4f});
  auto* body = coin->gameObject().AddComponent<Rigidbody>();
  auto* log = coin->gameObject().AddComponent<Recorder>();
  auto* floorLog = floor->gameObject().AddComponent<Recorder>();
  body->velocity = {1.5f, 6.f, 0.f};

  world().RunFor(4.0);
  const Vec3 p = coin->transform().position();
  EXPECT_EQ(log->Count("Collision:Ground/Floor"), 1);
  EXPECT_EQ(floorLog->Count("Collision:Coin/Untagged"), 1);
  // Stops the test on a wrong count, so that collisions[0] below is valid.
  ASSERT_EQ(log->collisions.size(), 1u);
  EXPECT_NEAR(log->collisions[0].normal.y, 1.f, 1e-4f);
  // The value is positive although the coin is falling: seen from the coin, the floor approaches
  // upwards, along the normal.
  EXPECT_GT(log->collisions[0].relativeVelocity.y, 5.f);  // it came down fast
  EXPECT_NEAR(p.y, 0.05f, 0.02f);                          // resting on the top face
  EXPECT_GT(p.x, 1.f);                                     // it flew sideways
  EXPECT_LT(glm::length(body->velocity), 0.05f);           // friction stopped it
  const float restX = p.x;
  // One more second shows that the coin is really at rest and not still creeping.
  world().RunFor(1.0);
  EXPECT_NEAR(coin->transform().position().x, restX, 1e-3f);
}

TEST_F(BodyTest, AFastCoinDoesNotSkipThroughAThinFloor) {
  struct Case {
    const char* coin;
    float floorThickness, speed, restingHeight;
  };
  // At 40 units a second, a sixtieth of a second covers about 0.67 units, more than six times the
  // thickest floor here. Checking only for overlap at the end of such a step could miss the floor
  // altogether, and one of zero thickness even more easily.
  const std::vector<Case> cases = {
      {"flat box", 0.f, 10.f, 0.05f},  {"flat box", 0.02f, 20.f, 0.05f}, {"flat box", 0.1f, 40.f, 0.05f},
      {"ball", 0.f, 10.f, 0.1f},       {"ball", 0.02f, 25.f, 0.1f},      {"ball", 0.05f, 40.f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.coin) + " onto " + std::to_string(c.floorThickness) + " at " + std::to_string(c.speed));
    // The centre drops with the thickness, so the top face stays at y = 0 and the resting height
    // depends only on the coin.
    auto* floor = MakeBox("Ground", {0, -c.floorThickness / 2, 0}, {40, c.floorThickness, 40}, false, "Floor");
    Collider* coin = std::string(c.coin) == "ball" ? static_cast<Collider*>(MakeSphere("Coin", {0, 2, 0}, 0.1f))
                                                   : MakeBox("Coin", {0, 2, 0}, {0.4f, 0.1f, 0.4f});
    auto* body = coin->gameObject().AddComponent<Rigidbody>();
    auto* log = coin->gameObject().AddComponent<Recorder>();
    body->velocity = {0.5f, -c.speed, 0.f};
    world().RunFor(1.0);
    EXPECT_NEAR(coin->transform().position().y, c.restingHeight, 0.02f);
    EXPECT_EQ(log->Count("Collision:Ground/Floor"), 1);
    // Both go at once, so the next case does not meet an old floor or coin of the same name.
    GameObject::DestroyImmediate(&floor->gameObject());
    GameObject::DestroyImmediate(&coin->gameObject());
  }
}

TEST_F(BodyTest, ACoinSettlingInItsCollisionEnterLeavesNoTriggerContactOfItsSolidCollider) {
  // Like a coin on the floor: its collision handler switches off its solid collider or goes away at
  // once, in the same step in which the coin also reaches a pick-up volume.
  class Settler : public Component {
   public:
    Collider* solid = nullptr;
    bool destroy = false;
    // Runs while the step is still handing out its contacts, so whatever is reported afterwards
    // must respect the collider or object that has just gone.
    void OnCollisionEnter(const Collision&) override {
      if (destroy)
        GameObject::DestroyImmediate(&gameObject());
      else
        solid->setEnabled(false);
    }
  };
  struct Case {
    const char* name;
    bool destroy;
    std::vector<std::string> heard;
  };
  // With the solid collider off, only the trigger sphere is heard, giving one Enter and one Stay
  // over two frames; a second Enter would come from the solid box. A destroyed coin must not be
  // heard at all, so its collision has to be handled before its trigger contacts are reported.
  const std::vector<Case> cases = {
      {"solid collider disabled", false, {"Enter:Coin/Untagged", "Stay:Coin/Untagged"}},
      {"coin destroyed", true, {}},
  };
  MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, false, "Floor");
  // Spans y = 0.08 to 1.08. The coin's box starts at 0.01 to 0.11, so it overlaps this volume
  // while just above the floor, and both contacts can arise in the same step.
  auto* collector = MakeBox("Collector", {0, 0.58f, 0}, {2, 1, 2}, true, "MoneyCollector");
  auto* heard = collector->gameObject().AddComponent<Recorder>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The collector and its recorder serve all the cases, so events from the previous coin must be
    // dropped.
    heard->events.clear();
    auto* coin = MakeBox("Coin", {0, 0.06f, 0}, {0.4f, 0.1f, 0.4f});
    coin->gameObject().AddComponent<SphereCollider>()->isTrigger = true;
    coin->gameObject().AddComponent<Rigidbody>();
    auto* settler = coin->gameObject().AddComponent<Settler>();
    // Must be set before the world advances, since the handler uses the pointer without a null
    // check.
    settler->solid = coin;
    settler->destroy = c.destroy;
    Frames(2);
    EXPECT_EQ(heard->events, c.heard);
    // In the other case the handler has already destroyed the coin, and the pointer must not be
    // used again.
    if (!c.destroy) GameObject::DestroyImmediate(&coin->gameObject());
  }
}

TEST_F(BodyTest, ACollisionHandlerThatDestroysTheOtherSideEndsTheNotification) {
  class Breaker : public Component {
   public:
    void OnCollisionEnter(const Collision& c) override { GameObject::DestroyImmediate(&c.gameObject()); }
  };
  MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, false, "Floor");
  auto* coin = MakeSphere("Coin", {0, 0.21f, 0}, 0.2f);
  coin->gameObject().AddComponent<Rigidbody>();
  coin->gameObject().AddComponent<Breaker>();
  // Added after Breaker on the same object, so it would be told second. It must hear nothing,
  // because the object the collision refers to no longer exists by then.
  auto* after = coin->gameObject().AddComponent<Recorder>();
  Frames(3);
  EXPECT_TRUE(after->events.empty());
  EXPECT_EQ(GameObject::Find("Ground"), nullptr);
}

TEST_F(BodyTest, KinematicBodyIsNotMovedAndCollisionNeedsADynamicSide) {
  MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10}, false, "Floor");
  auto* coin = MakeSphere("Coin", {0, 2, 0}, 0.2f);
  auto* body = coin->gameObject().AddComponent<Rigidbody>();
  body->isKinematic = true;
  // A kinematic body must ignore even a velocity set by hand, so this would lift the ball if it
  // were applied.
  body->velocity = {0, 5, 0};
  auto* log = coin->gameObject().AddComponent<Recorder>();
  world().RunFor(1.0);
  EXPECT_FLOAT_EQ(coin->transform().position().y, 2.f);
  // Switched on it falls and lands.
  body->isKinematic = false;
  // Clears the upward velocity set earlier, so the ball falls from rest.
  body->velocity = Vec3{0.f};
  world().RunFor(2.0);
  EXPECT_NEAR(coin->transform().position().y, 0.2f, 0.02f);
  EXPECT_EQ(log->Count("Collision:Ground/Floor"), 1);
}

TEST_F(BodyTest, BodyWithoutGravityDriftsAndDragSlowsIt) {
  auto* a = MakeSphere("A", {0, 5, 0}, 0.2f);
  auto* body = a->gameObject().AddComponent<Rigidbody>();
  body->useGravity = false;
  body->velocity = {2, 0, 0};
  world().RunFor(1.0);
  EXPECT_NEAR(a->transform().position().x, 2.f, 0.05f);
  EXPECT_FLOAT_EQ(a->transform().position().y, 5.f);
  // Drag of 5 for one second leaves roughly 2 * e^-5, about 0.013, well below the limit.
  body->drag = 5.f;
  world().RunFor(1.0);
  EXPECT_LT(glm::length(body->velocity), 0.05f);
}

TEST_F(BodyTest, NonFiniteBodiesAndCollidersAreStoppedOrIgnoredWithOneWarning) {
  farmtest::LogCapture capture;
  MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, true)->gameObject().AddComponent<Recorder>();
  auto* nanBall = MakeSphere("NaN", {std::numeric_limits<float>::quiet_NaN(), 0, 0}, 0.5f);
  // Kinematic, so the ball's bad position is the only thing wrong with it and no motion is
  // involved.
  nanBall->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
  auto* fast = MakeSphere("Inf", {0, 0, 0}, 0.5f);
  auto* fastBody = fast->gameObject().AddComponent<Rigidbody>();
  fastBody->useGravity = false;
  fastBody->velocity = {std::numeric_limits<float>::infinity(), 0, 0};
  Frames(5);
  // One warning for each bad object over five frames; repeating it on every step would give more.
  EXPECT_EQ(capture.Count(LogType::Warning), 2);
  // The infinite velocity is cleared before it can reach the position, so the ball stays where it
  // was and still counts as inside the zone.
  EXPECT_EQ(fastBody->velocity, Vec3{0.f});
  EXPECT_TRUE(std::isfinite(fast->transform().position().x));
  EXPECT_EQ(PhysicsSystem::Get().triggerContactCount(), 1u);  // only the finite ball is in the zone
}

TEST_F(BodyTest, NegativeAndZeroSizesCountAsZero) {
  auto* box = MakeBox("Flat", {0, 0, 0}, {-2, 0, 3});
  const WorldShape s = box->ComputeWorldShape();
  // The negative width becomes 0 instead of being mirrored to 2, and the depth of 3 gives a half
  // extent of 1.5.
  EXPECT_EQ(s.halfExtents, (Vec3{0.f, 0.f, 1.5f}));
  auto* sphere = MakeSphere("Point", {1, 0, 0}, -1.f);
  EXPECT_EQ(sphere->ComputeWorldShape().radius, 0.f);
  // A point still sits inside a volume.
  auto* zone = MakeBox("Zone", {1, 0, 0}, {1, 1, 1}, true);
  auto* log = zone->gameObject().AddComponent<Recorder>();
  sphere->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
  Frames(1);
  EXPECT_EQ(log->Count("Enter:Point/Untagged"), 1);
}

}  // namespace

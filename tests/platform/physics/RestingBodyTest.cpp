// Bodies at rest are left out of the step until something disturbs them: whatever would have made a
// resting body move must still make it move.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

using namespace engine;
using namespace physicstest;

namespace {

class RestingBodyTest : public farmtest::WorldTest {
 protected:
  // A coin dropped onto the floor, lying there at rest.
  RestingBodyTest() {
    floor = MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10}, false, "Floor");
    coin = MakeBox("Coin", {1, 0.5f, 0}, {0.4f, 0.1f, 0.4f});
    body = coin->gameObject().AddComponent<Rigidbody>();
    log = coin->gameObject().AddComponent<Recorder>();
    // The drop takes about 0.3 seconds; the rest of the second lets the coin settle, so every test
    // starts with it at rest.
    world().RunFor(1.0);
  }
  float Height() const { return coin->transform().position().y; }

  BoxCollider* floor;
  BoxCollider* coin;
  Rigidbody* body;
  Recorder* log;
};

TEST_F(RestingBodyTest, ARestingCoinStaysWhereItLandedAndKeepsItsContact) {
  ASSERT_NEAR(Height(), 0.05f, 0.02f);
  ASSERT_EQ(log->Count("Collision:Ground/Floor"), 1);
  auto* zone = MakeBox("Zone", {1, 0, 0}, {2, 2, 2}, true);
  auto* zoneLog = zone->gameObject().AddComponent<Recorder>();
  const Vec3 at = coin->transform().position();
  // Of the 120 steps the first gives the Enter and the other 119 give one Stay each.
  Frames(120);
  EXPECT_LT(glm::length(coin->transform().position() - at), 1e-4f);
  EXPECT_EQ(log->Count("Collision:Ground/Floor"), 1) << "the contact went on, so it did not begin again";
  EXPECT_EQ(zoneLog->Count("Enter:Coin/Untagged"), 1);
  EXPECT_EQ(zoneLog->Count("Stay:Coin/Untagged"), 119) << "a resting visitor is still heard every step";
}

TEST_F(RestingBodyTest, ARestingCoinFallsWhenWhatCarriesItGoes) {
  struct Case {
    const char* what;
    // These functions read the floor and coin members when called, so each acts on the floor built
    // for its own case.
    std::function<void()> take;
  };
  const std::vector<Case> cases = {
      {"floor switched off", [this] { floor->setEnabled(false); }},
      {"floor object switched off", [this] { floor->gameObject().SetActive(false); }},
      {"floor destroyed",
       [this] {
         GameObject::DestroyImmediate(&floor->gameObject());
         // The cleanup below tests this pointer and would otherwise destroy the floor a second
         // time.
         floor = nullptr;
       }},
      {"floor moved away",
       [this] {
         floor->transform().setPosition({30, -0.5f, 0});
       }},
      {"floor made smaller",
       [this] {
         // The floor now ends at x = 0.5, while the coin lies from 0.8 to 1.2.
         floor->size = Vec3{1, 1, 1};
       }},
      {"floor made a trigger", [this] { floor->isTrigger = true; }},
      {"floor put on a layer the coin ignores", [this] { floor->gameObject().setLayer(7); }},
      {"the layers made to ignore each other", [] { Physics::IgnoreLayerCollision(0, 0, true); }},
      {"the coin's own collider made a trigger", [this] { coin->isTrigger = true; }},
  };
  // Set up before the loop, so that moving the floor to layer 7 is the only change in its case.
  Physics::IgnoreLayerCollision(7, 0, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NEAR(Height(), 0.05f, 0.02f);
    c.take();
    Frames(30);
    // Half a second of free fall is about 1.2 units, just enough to bring the coin from 0.05 to
    // below -1; fewer frames would fail.
    EXPECT_LT(Height(), -1.f);
    // A new floor and the coin dropped on it again, for the next case.
    Physics::IgnoreLayerCollision(0, 0, false);
    if (floor) GameObject::DestroyImmediate(&floor->gameObject());
    // A new floor undoes whatever the case did to the old one, be it size, layer, trigger flag or
    // enabled state.
    floor = MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10}, false, "Floor");
    coin->isTrigger = false;
    coin->transform().setPosition({1, 0.5f, 0});
    // The coin was still falling; without this it would hit the new floor at speed instead of
    // being dropped from rest.
    body->velocity = Vec3{0.f};
    world().RunFor(1.0);
  }
}

TEST_F(RestingBodyTest, ARestingCoinMovesWhenPushedKickedOrPulled) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::function<bool(const Vec3& from, const Vec3& to)> moved;
  };
  const std::vector<Case> cases = {
      {"kicked",
       [this] {
         body->velocity = {3, 2, 0};
       },
       [](const Vec3& a, const Vec3& b) { return b.x > a.x + 0.5f; }},
      {"gravity turned up",
       [] {
         Physics::setGravity({0, 9.81f, 0});
       },
       [](const Vec3& a, const Vec3& b) { return b.y > a.y + 1.f; }},
      {"gravity tilted past what friction holds",
       [] {
         // The sideways pull is about twice the downward one, so friction holds only with a
         // coefficient above 2.
         Physics::setGravity({20, -9.81f, 0});
       },
       [](const Vec3& a, const Vec3& b) { return b.x > a.x + 0.5f; }},
      {"grown into the floor",
       [this] {
         // Ten times thicker, the coin reaches 0.45 below the floor's top. Pushing it out lifts
         // its centre from 0.05 to 0.5.
         coin->size = Vec3{0.4f, 1.f, 0.4f};
       },
       [](const Vec3& a, const Vec3& b) { return b.y > a.y + 0.4f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec3 from = coin->transform().position();
    c.act();
    Frames(30);
    EXPECT_TRUE(c.moved(from, coin->transform().position()));
    // Everything any case may have changed is put back after each one, and the coin is dropped
    // again so that the next case also starts from rest.
    Physics::setGravity({0, -9.81f, 0});
    coin->size = Vec3{0.4f, 0.1f, 0.4f};
    coin->transform().setPosition({1, 0.5f, 0});
    body->velocity = Vec3{0.f};
    world().RunFor(1.0);
  }
}

TEST_F(RestingBodyTest, APaddleSweptThroughARestingCoinPushesItAlong) {
  auto* paddle = MakeBox("Paddle", {-2, 0.5f, 0}, {0.2f, 1, 2});
  paddle->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
  // The paddle is placed by code at 0.05 per frame, about 3 units per second, and never given a
  // velocity. Its front face is 0.1 ahead of its centre and the coin's centre another 0.2, so the
  // coin ends beyond x = 3.
  for (float x = -2.f; x <= 3.f; x += 0.05f) {
    paddle->transform().setPosition({x, 0.5f, 0});
    Frames(1);
  }
  EXPECT_GT(coin->transform().position().x, 3.f) << "the coin went ahead of the paddle";
}

TEST_F(RestingBodyTest, ACoinDroppedOnARestingOneStopsOnTopOfIt) {
  auto* second = MakeBox("Second", {1, 2, 0}, {0.4f, 0.1f, 0.4f});
  second->gameObject().AddComponent<Rigidbody>();
  auto* secondLog = second->gameObject().AddComponent<Recorder>();
  world().RunFor(2.0);
  // The lower coin's top is at 0.1, and half the thickness of the second adds 0.05.
  EXPECT_NEAR(second->transform().position().y, 0.15f, 0.03f);
  EXPECT_NEAR(Height(), 0.05f, 0.02f);
  EXPECT_EQ(secondLog->Count("Collision:Coin/Untagged"), 1);
}

TEST_F(RestingBodyTest, ACoinRestingOnAnotherFallsWhenThatOneIsTakenAway) {
  auto* top = MakeBox("Top", {1, 0.5f, 0}, {0.3f, 0.1f, 0.3f});
  top->gameObject().AddComponent<Rigidbody>();
  world().RunFor(1.0);
  ASSERT_NEAR(top->transform().position().y, 0.15f, 0.02f);
  // The support is teleported, not destroyed: the top coin must notice that a body it rests on has
  // left, and drop the 0.1 to the floor.
  coin->transform().setPosition({5, 0.05f, 0});
  Frames(30);
  EXPECT_NEAR(top->transform().position().y, 0.05f, 0.02f) << "it fell onto the floor";
}

}  // namespace

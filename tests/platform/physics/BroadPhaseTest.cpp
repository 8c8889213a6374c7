// Colliders that change between steps: the broad phase refits them only when told, so each way of
// changing one must reach it (the step, the character moves and the queries alike).
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

using namespace engine;
using namespace physicstest;

namespace {

class BroadPhaseTest : public farmtest::WorldTest {
 protected:
  // A kinematic "Player" ball at the origin that nobody moves: it is met only if the other side is.
  BroadPhaseTest() {
    ball = MakeSphere("Ball", {0, 0, 0}, 0.5f);
    ball->gameObject().setTag("Player");
    ball->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
    ballLog = ball->gameObject().AddComponent<Recorder>();
  }
  // Searches the very space the ball fills, so it tells whether a collider meets the ball now,
  // without running a step.
  static bool Finds(const std::string& name) {
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 0.5f))
      if (c->gameObject().name() == name) return true;
    return false;
  }
  // Walks the farmer along +x at `speed` for `frames` frames, like the movement code does.
  void Walk(CharacterController* cc, float speed, int frames) {
    // One move goes with one frame, so the distance walked is the speed times the frame time times
    // the count, less what a wall holds back.
    for (int i = 0; i < frames; ++i) {
      cc->SimpleMove({speed, 0, 0});
      Frames(1);
    }
  }

  SphereCollider* ball;
  Recorder* ballLog;
};

TEST_F(BroadPhaseTest, AStaticZoneMovedByCodeIsMetWhereItIsNow) {
  struct Case {
    const char* how;
    Vec3 holderAt, zoneAt;  // the zone is a child of the holder, clear of the ball
    // The first brings the zone onto the ball and the second undoes it, so both the arrival and
    // the departure are tested.
    std::function<void(Transform&zone, Transform&holder)> bring, takeAway;
  };
  // The arithmetic behind the rows: moving the parent by -5.5 takes the child from 6 to 0.5; a
  // quarter turn about y swings a child 6 units along z onto the x axis, from (-6, 0, 6) to the
  // origin; a scale of 0.05 brings it from 6 to 0.3.
  const std::vector<Case> cases = {
      {"teleported",
       {0, 0, 0},
       {6, 0, 0},
       [](Transform& z, Transform&) {
         z.setPosition({0.5f, 0, 0});
       },
       [](Transform& z, Transform&) {
         z.setPosition({6, 0, 0});
       }},
      {"its parent moved",
       {0, 0, 0},
       {6, 0, 0},
       [](Transform&, Transform& h) {
         h.setPosition({-5.5f, 0, 0});
       },
       [](Transform&, Transform& h) {
         h.setPosition({0, 0, 0});
       }},
      {"its parent turned",
       {-6, 0, 0},
       {-6, 0, 6},
       [](Transform&, Transform& h) {
         h.setEulerAngles({0, 90, 0});
       },
       [](Transform&, Transform& h) {
         h.setEulerAngles({0, 0, 0});
       }},
      {"its parent scaled",
       {0, 0, 0},
       {6, 0, 0},
       [](Transform&, Transform& h) { h.setLocalScale(Vec3{0.05f}); },
       [](Transform&, Transform& h) { h.setLocalScale(Vec3{1.f}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto* holder = GameObject::Create("Holder");
    holder->transform().setPosition(c.holderAt);
    auto* zone = MakeBox("Zone", c.zoneAt, {2, 2, 2}, true);
    // Parented after it is placed, and it keeps its world position. The turned case depends on
    // that: the zone must stay at (-6, 0, 6), not shift by the holder's offset.
    zone->transform().SetParent(&holder->transform());
    auto* zoneLog = zone->gameObject().AddComponent<Recorder>();
    ballLog->events.clear();
    Frames(2);
    EXPECT_TRUE(zoneLog->events.empty());
    EXPECT_FALSE(Finds("Zone"));

    c.bring(zone->transform(), holder->transform());
    // Checks the transforms alone first, so that a failure below points to the collision side and
    // not to a wrong move in the table.
    ASSERT_LT(glm::length(zone->transform().position()), 0.6f);
    EXPECT_TRUE(Finds("Zone")) << "queries see it at once";
    Frames(1);
    // The whole list is compared, so a doubled Enter or an early Stay fails as well.
    EXPECT_EQ(zoneLog->events, std::vector<std::string>{"Enter:Ball/Player"});
    EXPECT_EQ(ballLog->events, std::vector<std::string>{"Enter:Zone/Untagged"});

    c.takeAway(zone->transform(), holder->transform());
    EXPECT_FALSE(Finds("Zone"));
    Frames(1);
    EXPECT_EQ(zoneLog->Count("Exit:Ball/Player"), 1);
    GameObject::DestroyImmediate(holder);
  }
}

// A turn of an object moves what lies off its origin, and leaves a sphere centred on it where it is
// (the broad phase does not refit those: a spinning coin's pick-up volume).
TEST_F(BroadPhaseTest, ATurnMovesWhatIsOffTheTurnedOriginAndLeavesCentredSpheresMet) {
  struct Case {
    const char* what;
    std::function<Transform&(GameObject& holder)> build;  // a zone on or below the holder at (-6, 0, 0)
  };
  // Each zone lies, or reaches, 6 units along z from the holder at x = -6. A quarter turn about y
  // points that way along +x, straight at the ball, while the holder's own position does not
  // change.
  const std::vector<Case> offOrigin = {
      {"a sphere off its object's centre",
       [](GameObject& h) -> Transform& {
         auto* s = h.AddComponent<SphereCollider>();
         s->radius = 0.5f;
         s->isTrigger = true;
         s->center = Vec3{0, 0, 6};
         return h.transform();
       }},
      {"a centred sphere on a child off the holder's origin",
       [](GameObject& h) -> Transform& {
         auto* s = MakeSphere("Zone", {-6, 0, 6}, 0.5f, true);
         s->transform().SetParent(&h.transform());
         return s->transform();
       }},
      {"a long box on the holder",
       [](GameObject& h) -> Transform& {
         auto* b = h.AddComponent<BoxCollider>();
         b->isTrigger = true;
         // Reaches 7 units to both ends. Unturned it keeps to x from -6.25 to -5.75; turned it
         // spans x from -13 to 1 and covers the ball.
         b->size = Vec3{0.5f, 0.5f, 14.f};
         return h.transform();
       }},
  };
  for (const Case& c : offOrigin) {
    SCOPED_TRACE(c.what);
    // The holder is named "Zone" too, so the log lines read the same whether the collider sits on
    // it or on its child.
    auto* holder = GameObject::Create("Zone");
    holder->transform().setPosition({-6, 0, 0});
    c.build(*holder);
    ballLog->events.clear();
    Frames(2);
    EXPECT_EQ(ballLog->Count("Enter:Zone/Untagged"), 0);
    holder->transform().setEulerAngles({0, 90, 0});
    EXPECT_TRUE(Finds("Zone")) << "queries see it at once";
    Frames(1);
    EXPECT_EQ(ballLog->Count("Enter:Zone/Untagged"), 1);
    holder->transform().setEulerAngles({0, 0, 0});
    Frames(1);
    EXPECT_EQ(ballLog->Count("Exit:Zone/Untagged"), 1);
    GameObject::DestroyImmediate(holder);
  }

  // Spinning coins: a sphere on the turned object, and one on a child at its origin, turned every
  // frame, stay met; moved afterwards they are left.
  for (const bool onChild : {false, true}) {
    SCOPED_TRACE(onChild ? "on a child at the origin" : "on the turned object");
    auto* coin = GameObject::Create("Coin");
    // The centres are 0.6 apart and the radii add up to 0.5 + 0.3 = 0.8, so the two overlap from
    // the first frame.
    coin->transform().setPosition({0.6f, 0, 0});
    GameObject* holder = coin;
    if (onChild) {
      holder = GameObject::Create("Zone");
      // Passing false keeps the local placement, which puts the child at the coin's own origin. A
      // child left at a world offset would swing with the turn and no longer be the centred case.
      holder->transform().SetParent(&coin->transform(), false);
    } else {
      coin->setName("Zone");
    }
    auto* s = holder->AddComponent<SphereCollider>();
    s->radius = 0.3f;
    s->isTrigger = true;
    ballLog->events.clear();
    for (int i = 0; i < 20; ++i) {
      coin->transform().setEulerAngles({0, 9.f * static_cast<float>(i), 0});
      Frames(1);
    }
    // One Enter and no Exit over 20 turned frames: skipping the refit must not drop the contact or
    // start it anew.
    EXPECT_EQ(ballLog->Count("Enter:Zone/Untagged"), 1);
    EXPECT_EQ(ballLog->Count("Exit:Zone/Untagged"), 0);
    // The turn and the move come with no step between them, so the turn that may be ignored must
    // not hide the move that may not.
    coin->transform().setEulerAngles({0, 45, 0});
    coin->transform().setPosition({3, 0, 0});
    EXPECT_FALSE(Finds("Zone"));
    Frames(1);
    EXPECT_EQ(ballLog->Count("Exit:Zone/Untagged"), 1);
    GameObject::DestroyImmediate(coin);
  }
}

TEST_F(BroadPhaseTest, AFloorTeleportedUnderAFallingCoinCatchesIt) {
  auto* floor = MakeBox("Ground", {0, -50, 0}, {10, 1, 10}, false, "Floor");
  auto* coin = MakeBox("Coin", {3, 3, 0}, {0.4f, 0.1f, 0.4f});
  coin->gameObject().AddComponent<Rigidbody>();
  auto* log = coin->gameObject().AddComponent<Recorder>();
  Frames(30);
  const float y = coin->transform().position().y;
  // Makes sure the coin is well into its fall, so the floor arrives after many steps in which it
  // was far away.
  ASSERT_LT(y, 2.f);
  // The floor is 1 thick, so its top lands at y - 1, one unit below the coin. For y = 1.8 the
  // centre is at 0.3, the top at 0.8, and the coin comes to rest at 0.85, half its 0.1 thickness
  // higher.
  floor->transform().setPosition({0, y - 1.5f, 0});
  world().RunFor(2.0);
  EXPECT_EQ(log->Count("Collision:Ground/Floor"), 1);
  EXPECT_NEAR(coin->transform().position().y, y - 1.f + 0.05f, 0.02f);  // resting on the moved top face
}

TEST_F(BroadPhaseTest, AWallTeleportedInFrontOfTheFarmerStopsHim) {
  MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, false, "Floor");
  auto* farmer = GameObject::Create("Farmer");
  farmer->transform().setPosition({-10, 0, 0});
  auto* cc = farmer->AddComponent<CharacterController>();
  cc->center = {0, 1, 0};
  auto* wall = MakeBox("Wall", {0, 1, 30}, {1, 2, 4});
  // Moves at speed zero let the controller run for a while with the wall far off, so whatever it
  // knows of its surroundings dates from before the wall came.
  Walk(cc, 0.f, 30);
  wall->transform().setPosition({-7, 1, 0});  // its face at x = -7.5, between two moves
  // Unhindered, 60 frames at speed 6 would carry him about 6 units, to x = -4 and out behind the
  // wall, so stopping at -8 is the wall's doing.
  Walk(cc, 6.f, 60);
  EXPECT_NEAR(farmer->transform().position().x, -8.f, 0.03f);  // held at the face minus the radius
}

TEST_F(BroadPhaseTest, ASwitchedOffColliderTakesPartInNothingUntilSwitchedOn) {
  struct Case {
    const char* what;
    // Switches either the collider alone or its whole object; both must have the same effect on
    // steps and queries.
    std::function<void(Collider&, bool on)> set;
  };
  const std::vector<Case> cases = {
      {"collider", [](Collider& c, bool on) { c.setEnabled(on); }},
      {"object", [](Collider& c, bool on) { c.gameObject().SetActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* floor = MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10}, false, "Floor");
    auto* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone->gameObject().AddComponent<Recorder>();
    c.set(*zone, false);
    c.set(*floor, false);
    EXPECT_FALSE(Finds("Zone"));
    // Dropped at x = 5, clear of the zone, which ends at x = 1, so the zone's log can only tell of
    // the ball.
    auto* coin = MakeSphere("Coin", {5, 1, 0}, 0.2f);
    coin->gameObject().AddComponent<Rigidbody>();
    auto* coinLog = coin->gameObject().AddComponent<Recorder>();
    world().RunFor(1.0);
    EXPECT_LT(coin->transform().position().y, -1.f) << "fell through the switched-off floor";
    EXPECT_TRUE(coinLog->events.empty());
    EXPECT_TRUE(zoneLog->events.empty()) << "the ball sat in a switched-off zone";

    c.set(*zone, true);
    c.set(*floor, true);
    EXPECT_TRUE(Finds("Zone")) << "queries see it at once";
    coin->transform().setPosition({5, 1, 0});
    // The coin has fallen for a second by now. Without this it would start its second drop at that
    // speed, not from rest.
    coin->gameObject().GetComponent<Rigidbody>()->velocity = Vec3{0.f};
    world().RunFor(1.0);
    EXPECT_EQ(coinLog->Count("Collision:Ground/Floor"), 1);
    EXPECT_NEAR(coin->transform().position().y, 0.2f, 0.02f);
    // The ball has been inside the zone all along, so switching the zone on has to count as an
    // arrival although nothing moved.
    EXPECT_EQ(zoneLog->Count("Enter:Ball/Player"), 1);
    GameObject::DestroyImmediate(&floor->gameObject());
    GameObject::DestroyImmediate(&zone->gameObject());
    GameObject::DestroyImmediate(&coin->gameObject());
  }
}

TEST_F(BroadPhaseTest, AResizedColliderIsMetWithItsNewSize) {
  struct Case {
    const char* what;
    std::function<Collider*()> make;  // clear of the ball
    std::function<void(Collider&, bool grown)> resize;
  };
  // Grown, the long box, the big sphere and the long capsule all span x from 0 to 6 and so reach
  // into the ball, which ends at 0.5. The centre row keeps the size and shifts the box by -3 onto
  // the origin.
  const std::vector<Case> cases = {
      {"box size",
       [] {
         return MakeBox("Zone", {3, 0, 0}, {1, 1, 1}, true);
       },
       [](Collider& c, bool g) {
         // The downcast holds because a row's resize is only handed the collider that the same
         // row's make returned.
         static_cast<BoxCollider&>(c).size = g ? Vec3{6, 1, 1} : Vec3{1, 1, 1};
       }},
      {"box centre",
       [] {
         return MakeBox("Zone", {3, 0, 0}, {1, 1, 1}, true);
       },
       [](Collider& c, bool g) {
         c.center = g ? Vec3{-3, 0, 0} : Vec3{0.f};
       }},
      {"sphere radius",
       [] {
         return MakeSphere("Zone", {3, 0, 0}, 1.f, true);
       },
       [](Collider& c, bool g) { static_cast<SphereCollider&>(c).radius = g ? 3.f : 1.f; }},
      {"capsule height",
       [] {
         auto* go = GameObject::Create("Zone");
         go->transform().setPosition({3, 0, 0});
         auto* cap = go->AddComponent<CapsuleCollider>();
         // Lays the capsule along x, towards the ball. At height 1 with radius 0.5 it is no longer
         // than a sphere, from 2.5 to 3.5; at height 6 it reaches from 0 to 6.
         cap->direction = 0;
         cap->radius = 0.5f;
         cap->height = 1.f;
         cap->isTrigger = true;
         return static_cast<Collider*>(cap);
       },
       [](Collider& c, bool g) { static_cast<CapsuleCollider&>(c).height = g ? 6.f : 1.f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Collider* zone = c.make();
    auto* zoneLog = zone->gameObject().AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(zoneLog->events.empty());
    c.resize(*zone, true);
    EXPECT_TRUE(Finds("Zone")) << "queries see it at once";
    Frames(1);
    EXPECT_EQ(zoneLog->events, std::vector<std::string>{"Enter:Ball/Player"});
    c.resize(*zone, false);
    // Shrinking must be noticed as well: if the grown bounds alone decided, the zone would still
    // be found here.
    EXPECT_FALSE(Finds("Zone"));
    Frames(1);
    EXPECT_EQ(zoneLog->Count("Exit:Ball/Player"), 1);
    GameObject::DestroyImmediate(&zone->gameObject());
  }
}

TEST_F(BroadPhaseTest, AWallMadeATriggerOrPutOnAnIgnoredLayerLetsTheFarmerThrough) {
  struct Case {
    const char* how;
    std::function<void(BoxCollider& wall)> open;
    const char* wallHearsFirst;  // nullptr: nothing
  };
  const std::vector<Case> cases = {
      {"made a trigger", [](BoxCollider& w) { w.isTrigger = true; }, "Enter:Farmer/Untagged"},
      {"ignored layer", [](BoxCollider& w) { w.gameObject().setLayer(9); }, nullptr},
  };
  // Set before the farmer and the walls exist and harmless at first, since a wall joins layer 9
  // only when its case opens it.
  Physics::IgnoreLayerCollision(9, 0, true);
  MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, false, "Floor");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto* farmer = GameObject::Create("Farmer");
    farmer->transform().setPosition({-3, 0, 10});  // clear of the ball
    auto* cc = farmer->AddComponent<CharacterController>();
    cc->center = {0, 1, 0};
    auto* wall = MakeBox("Wall", {0, 1, 10}, {1, 2, 4});
    auto* wallLog = wall->gameObject().AddComponent<Recorder>();
    Walk(cc, 6.f, 30);
    // The wall's near face is at x = -0.5 and the farmer's radius is 0.5. Free, he would have come
    // about 3 units, to x = 0.
    EXPECT_NEAR(farmer->transform().position().x, -1.f, 0.03f) << "held by the wall";
    c.open(*wall);
    Walk(cc, 6.f, 30);
    // From -1 another 30 frames bring him to about 2, beyond the wall's far face at 0.5 with his
    // whole width.
    EXPECT_GT(farmer->transform().position().x, 1.5f);
    if (c.wallHearsFirst) {
      ASSERT_FALSE(wallLog->events.empty());
      // Only the first event is fixed, since Stay and Exit may follow as he walks on. It also
      // shows that the wall logged nothing while it was still solid.
      EXPECT_EQ(wallLog->events.front(), c.wallHearsFirst);
    } else {
      EXPECT_TRUE(wallLog->events.empty());
    }
    GameObject::DestroyImmediate(farmer);
    GameObject::DestroyImmediate(&wall->gameObject());
  }
}

TEST_F(BroadPhaseTest, AColliderPutUnderAFallingBodyFallsAndLandsWithIt) {
  MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20}, false, "Floor");
  auto* coin = MakeSphere("Coin", {5, 3, 0}, 0.2f);  // clear of the ball
  auto* body = coin->gameObject().AddComponent<Rigidbody>();
  // Holds the coin at its height while the leg is still a separate static box, so the fall begins
  // only once they are joined.
  body->useGravity = false;
  // Its top is at 2.5 and the coin's underside at 2.8, so the two do not touch before they are
  // joined.
  auto* leg = MakeBox("Leg", {5, 2, 0}, {1, 1, 1});  // static until it is put under the coin
  Frames(2);
  // From here the leg moves with the coin's body. If it were still treated as static, it would not
  // hold the coin up and the coin would end at 0.2, its own radius, not at 1.5.
  leg->transform().SetParent(&coin->transform());
  body->useGravity = true;
  world().RunFor(2.0);
  // The leg, now part of the body, stands on the floor with the coin one unit above its centre.
  EXPECT_NEAR(leg->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(coin->transform().position().y, 1.5f, 0.02f);
}

TEST_F(BroadPhaseTest, AZoneCarriedByAWalkingWorkerMeetsTheBall) {
  auto* worker = GameObject::Create("Worker");
  worker->transform().setPosition({-6, 0, 0});
  // The body is on the worker while the collider is on its child, so the zone has to follow a body
  // that is not on its own object.
  worker->AddComponent<Rigidbody>()->isKinematic = true;
  auto* reach = MakeBox("Reach", {-6, 0, 0}, {1, 1, 1}, true);
  reach->transform().SetParent(&worker->transform());
  auto* reachLog = reach->gameObject().AddComponent<Recorder>();
  // Steps of 0.5 are exact in floating point, so the loop does reach x = 0. At x = -1 the zone's
  // face and the ball's edge both lie at -0.5, and bare touching already counts as entering.
  for (float x = -6.f; x <= 0.f; x += 0.5f) {
    worker->transform().setPosition({x, 0, 0});
    Frames(1);
  }
  // It touches the ball from x = -1 on: entered there, still in at -0.5 and 0.
  EXPECT_EQ(reachLog->events, (std::vector<std::string>{"Enter:Ball/Player", "Stay:Ball/Player", "Stay:Ball/Player"}));
  EXPECT_EQ(ballLog->Count("Enter:Reach/Untagged"), 1);
}

TEST_F(BroadPhaseTest, AFastCoinIsStoppedByAWallFarFromWhereItStarted) {
  struct Case {
    const char* wall;
    bool kinematic;
  };
  for (const Case& c : {Case{"static", false}, Case{"kinematic", true}}) {
    SCOPED_TRACE(c.wall);
    // The wall is only 0.1 thick, so a coin tested just at the ends of its 15-unit step would be
    // at 0 and then at 15 and never meet it.
    auto* wall = MakeBox("Wall", {8, 0, 0}, {0.1f, 4, 4});  // its face at x = 7.95
    if (c.kinematic) wall->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
    auto* coin = MakeSphere("Coin", {0, 0, 0}, 0.1f);
    auto* body = coin->gameObject().AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = {900, 0, 0};  // 15 units in one step
    auto* log = coin->gameObject().AddComponent<Recorder>();
    Frames(1);
    EXPECT_LT(coin->transform().position().x, 7.95f);
    // Expected near 7.85, the face less the coin's radius. The lower bound rules out a coin that
    // was stopped too early on its way.
    EXPECT_GT(coin->transform().position().x, 7.5f);
    EXPECT_EQ(log->Count("Collision:Wall/Untagged"), 1);
    GameObject::DestroyImmediate(&wall->gameObject());
    GameObject::DestroyImmediate(&coin->gameObject());
  }
}

TEST_F(BroadPhaseTest, OneStepsTriggerNewsComeAsExitsThenEntersThenStaysInCreationOrder) {
  auto* left = MakeBox("Left", {-3, 0, 0}, {2, 2, 2}, true);
  auto* right = MakeBox("Right", {3, 0, 0}, {2, 2, 2}, true);
  // Made last, though it begins at x = 0 and Right at x = 2, so an order by position would swap
  // the two in the log.
  auto* wide = MakeBox("Wide", {2, 0, 0}, {4, 2, 2}, true);
  (void)left, (void)right, (void)wide;
  // Moved before the first step, because at the origin the ball would already overlap Wide. At -3
  // it is in Left alone, and the Enter for that is cleared below.
  ball->transform().setPosition({-3, 0, 0});
  Frames(1);
  ballLog->events.clear();
  ball->transform().setPosition({3, 0, 0});  // out of Left, into Right and Wide at once
  Frames(2);
  // The first of the two frames gives the Exit and both Enters, the second gives both Stays. The
  // exact list fixes the order within a step as well as the count.
  EXPECT_EQ(ballLog->events,
            (std::vector<std::string>{"Exit:Left/Untagged", "Enter:Right/Untagged", "Enter:Wide/Untagged",
                                      "Stay:Right/Untagged", "Stay:Wide/Untagged"}));
}

}  // namespace

/*
 * Moves a kinematic ball in and out of box zones and compares the trigger messages each side
 * records with exact counts or lists. The shared fixture sets up zone, ball and one Recorder on
 * each; a test changes a position, layer or enabled state, runs frames so the physics can notice,
 * then reads the recorded strings. Each string is the event, then the other object's name and tag,
 * as in "Enter:Ball/Player". Messages from moving appear only after a frame, while switching a
 * collider off is expected to deliver its exits before the call returns.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"

using namespace engine;
using namespace physicstest;

namespace {

// The ball starts at x = -5 and reaches to -4.5, well clear of the zone's edge at -1, so a test
// begins without a contact. Each log hears only its own object's side, which is why many tests
// look at both.
class TriggerTest : public farmtest::WorldTest {
 protected:
  // A static trigger zone at the origin and a kinematic "Player" ball that the test walks along x.
  TriggerTest() {
    zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zoneLog = zone->gameObject().AddComponent<Recorder>();
    ball = MakeSphere("Ball", {-5, 0, 0}, 0.5f);
    ball->gameObject().setTag("Player");
    body = ball->gameObject().AddComponent<Rigidbody>();
    body->isKinematic = true;
    ballLog = ball->gameObject().AddComponent<Recorder>();
  }
  // Changes the transform only; a contact begins or ends when the next frame runs.
  void PlaceBall(float x) { ball->transform().setPosition({x, 0, 0}); }
  // Walks the ball from x = -5 through the zone to x = 5 in 0.5 steps, one frame each.
  void WalkThrough() {
    // Steps of 0.5 are exact in float, so the loop lands on -1.5, 1.5 and 5 without drift and the
    // counts built on it are stable.
    for (float x = -5.f; x <= 5.f; x += 0.5f) {
      PlaceBall(x);
      Frames(1);
    }
  }

  BoxCollider* zone;
  Recorder* zoneLog;
  SphereCollider* ball;
  Rigidbody* body;
  Recorder* ballLog;
};

TEST_F(TriggerTest, EnterOnceStayEachStepExitOnceOnBothSides) {
  WalkThrough();
  // Ball overlaps the zone (half width 1 + radius 0.5) for x in [-1.5, 1.5]: 7 positions.
  EXPECT_EQ(zoneLog->Count("Enter:Ball/Player"), 1);
  // Of the 7 overlapping positions the first gives Enter and the other 6 give Stay; Exit comes at
  // x = 2. Bare touching at -1.5 and 1.5 must count as overlap for this to hold.
  EXPECT_EQ(zoneLog->Count("Stay:Ball/Player"), 6);
  EXPECT_EQ(zoneLog->Count("Exit:Ball/Player"), 1);
  EXPECT_EQ(zoneLog->events.front(), "Enter:Ball/Player");
  EXPECT_EQ(zoneLog->events.back(), "Exit:Ball/Player");
  EXPECT_EQ(ballLog->Count("Enter:Zone/Untagged"), 1);
  EXPECT_EQ(ballLog->Count("Stay:Zone/Untagged"), 6);
  EXPECT_EQ(ballLog->Count("Exit:Zone/Untagged"), 1);
}

TEST_F(TriggerTest, IgnoredLayersNeverMeetAndOthersStillDo) {
  ball->gameObject().setLayer(8);
  zone->gameObject().setLayer(9);
  Physics::IgnoreLayerCollision(8, 9, true);
  // Asked with the layers swapped, since the setting belongs to the pair and not to an order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  WalkThrough();
  EXPECT_TRUE(zoneLog->events.empty());
  EXPECT_TRUE(ballLog->events.empty());

  Physics::IgnoreLayerCollision(8, 9, false);
  // The walk starts over at x = -5, so this is a new approach and not a leftover overlap; the logs
  // are still empty from the first walk.
  WalkThrough();
  EXPECT_EQ(zoneLog->Count("Enter:Ball/Player"), 1);
  EXPECT_EQ(zoneLog->Count("Exit:Ball/Player"), 1);
}

TEST_F(TriggerTest, TwoStaticVolumesDoNotReportEachOther) {
  // This box spans x from 0 to 1, inside the zone, and neither of the two is given a Rigidbody.
  // Overlap alone must not produce messages.
  auto* other = MakeBox("Other", {0.5f, 0, 0}, {1, 1, 1}, false);
  Frames(3);
  EXPECT_TRUE(zoneLog->events.empty());
  (void)other;
}

TEST_F(TriggerTest, EndingAContactRaisesExitOnceAndReenablingEntersAgain) {
  struct Case {
    const char* name;
    std::function<void()> end, resume;
  };
  const std::vector<Case> cases = {
      {"disable zone collider", [this] { zone->setEnabled(false); },
       [this] { zone->setEnabled(true); }},
      {"disable ball collider", [this] { ball->setEnabled(false); },
       [this] { ball->setEnabled(true); }},
      {"deactivate ball", [this] { ball->gameObject().SetActive(false); },
       [this] { ball->gameObject().SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceBall(0.f);
    Frames(2);
    // Drops the Enter and Stay of the set-up frames, so that the exact comparison below sees only
    // what ending the contact produces.
    zoneLog->events.clear();
    ballLog->events.clear();
    c.end();
    // No frame has run since the contact was ended: the exit must already be there.
    EXPECT_EQ(zoneLog->events, std::vector<std::string>{"Exit:Ball/Player"});
    Frames(2);
    EXPECT_EQ(zoneLog->Count("Exit:Ball/Player"), 1);
    EXPECT_EQ(zoneLog->Count("Enter:Ball/Player"), 0);
    c.resume();
    Frames(1);
    EXPECT_EQ(zoneLog->Count("Enter:Ball/Player"), 1);
    // Leaves the zone so the next case starts with a fresh contact; the exit recorded here is
    // cleared by that case.
    PlaceBall(-5.f);
    Frames(1);
  }
}

TEST_F(TriggerTest, DestroyingTheVisitorRaisesExitForTheZone) {
  PlaceBall(0.f);
  Frames(1);
  zoneLog->events.clear();
  GameObject::Destroy(&ball->gameObject());
  Frames(2);  // the ball stays through its last frame and leaves when it is removed at its end
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"Stay:Ball/Player", "Exit:Ball/Player"}));
  // The pair must be forgotten as well, or the system would go on holding a contact with a removed
  // collider.
  EXPECT_EQ(PhysicsSystem::Get().triggerContactCount(), 0u);
}

TEST_F(TriggerTest, ChildColliderReportsToItsObjectAndToTheBodyOwner) {
  // The body on a parent, the trigger on a child: both objects hear the zone.
  auto* root = GameObject::Create("Coin");
  // This is also where the ball stands, but the root moves on before a frame runs, so the two
  // never meet.
  root->transform().setPosition({-5, 0, 0});
  auto* rootBody = root->AddComponent<Rigidbody>();
  rootBody->isKinematic = true;
  auto* rootLog = root->AddComponent<Recorder>();
  auto* child = GameObject::Create("Pickup", &root->transform());
  child->AddComponent<SphereCollider>()->isTrigger = true;
  auto* childLog = child->AddComponent<Recorder>();
  root->transform().setPosition({0.2f, 0, 0});
  Frames(1);
  EXPECT_EQ(rootLog->Count("Enter:Zone/Untagged"), 1);
  EXPECT_EQ(childLog->Count("Enter:Zone/Untagged"), 1);
  // The zone is told of the object that carries the collider, "Pickup", and not of the body's
  // owner "Coin", although both of those hear the zone.
  EXPECT_EQ(zoneLog->Count("Enter:Pickup/Untagged"), 1);
}

TEST_F(TriggerTest, AHandlerThatDisablesItsZoneGetsOneExitAndNoStay) {
  class Closer : public Component {
   public:
    Collider* zone = nullptr;
    // Runs while the Enter is being delivered, so the exit is caused in the middle of a
    // notification. The ball must still hear Enter before Exit, and the later frames must add
    // nothing.
    void OnTriggerEnter(Collider&) override { zone->setEnabled(false); }
  };
  zone->gameObject().AddComponent<Closer>()->zone = zone;
  PlaceBall(0.f);
  Frames(3);
  EXPECT_EQ(ballLog->events, (std::vector<std::string>{"Enter:Zone/Untagged", "Exit:Zone/Untagged"}));
}

TEST_F(TriggerTest, AVisitorSwitchedOffOnEnteringOneZoneIsNeverHeardByAnotherItReachedInTheSameStep) {
  class Closer : public Component {
   public:
    Collider* visitor = nullptr;
    void OnTriggerEnter(Collider&) override { visitor->setEnabled(false); }
  };
  // The ball is switched off while the zone's Enter is handled. The pair with the second zone,
  // found in the same step, must then be dropped silently: no Enter, and no Exit for an Enter that
  // was never told. The expected lists rely on the first zone's pair being delivered first.
  zone->gameObject().AddComponent<Closer>()->visitor = ball;
  auto* second = MakeBox("Second", {0, 0, 0}, {2, 2, 2}, true);
  auto* secondLog = second->gameObject().AddComponent<Recorder>();
  PlaceBall(0.f);
  Frames(2);
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"Enter:Ball/Player", "Exit:Ball/Player"}));
  EXPECT_TRUE(secondLog->events.empty());
  EXPECT_EQ(ballLog->events, (std::vector<std::string>{"Enter:Zone/Untagged", "Exit:Zone/Untagged"}));
  EXPECT_EQ(PhysicsSystem::Get().triggerContactCount(), 0u);
}

TEST_F(TriggerTest, ZonesSwitchedOffByCodeAndByAnExitHandlerEachGiveOneExitAndMeetAgainWhenOn) {
  class Chain : public Component {
   public:
    Collider* next = nullptr;
    void OnTriggerExit(Collider&) override {
      // The enabled check leaves alone a zone that is already off.
      if (next && next->enabled()) next->setEnabled(false);
    }
  };
  auto* second = MakeBox("Second", {0, 0, 0}, {2, 2, 2}, true);
  auto* secondLog = second->gameObject().AddComponent<Recorder>();
  zone->gameObject().AddComponent<Chain>()->next = second;
  PlaceBall(0.f);
  // Repeated to show that exits nested in one another leave nothing behind that would block or
  // double the messages of a later round.
  for (int round = 0; round < 3; ++round) {
    Frames(1);
    ballLog->events.clear();
    secondLog->events.clear();
    // Outside any notification the exits go out at once: the zone hears its exit first and switches
    // the second zone off, whose exit the ball hears before the zone's.
    zone->setEnabled(false);
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"Exit:Second/Untagged", "Exit:Zone/Untagged"})) << round;
    EXPECT_EQ(secondLog->events, (std::vector<std::string>{"Exit:Ball/Player"})) << round;
    EXPECT_EQ(PhysicsSystem::Get().triggerContactCount(), 0u);
    ballLog->events.clear();
    zone->setEnabled(true);
    // The handler only switches off, so the second zone has to be turned on again here for the
    // next round to have two contacts.
    second->setEnabled(true);
    Frames(1);
    EXPECT_EQ(ballLog->Count("Enter:Zone/Untagged"), 1) << round;
    EXPECT_EQ(ballLog->Count("Enter:Second/Untagged"), 1) << round;
  }
}

TEST_F(TriggerTest, InvalidLayersAreRefusedAndReadAsNotIgnored) {
  farmtest::LogCapture log;
  Physics::IgnoreLayerCollision(3, 40, true);
  // The refused call logs exactly one error, and the pair then reads as not ignored.
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 40));
  ball->gameObject().setLayer(77);  // out of range: still meets everything
  PlaceBall(0.f);
  Frames(1);
  EXPECT_EQ(zoneLog->Count("Enter:Ball/Player"), 1);
}

}  // namespace

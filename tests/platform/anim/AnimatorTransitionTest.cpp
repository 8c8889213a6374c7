/*
 * Drives an Animator frame by frame and checks which state it is in, how far its clip has played
 * and what becomes of its parameters. The first fixture gives each test a fresh machine running
 * kMachine; a test sets parameters, steps the world with Frames and reads the state back.
 * Parameter changes show up only once a frame has run, whereas Play takes effect at once. The
 * second group sets a bool on a chosen frame and records the frame on which a state with an exit
 * time is left. Its expected numbers are frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "AnimatorTestSupport.h"
#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;
using animtest::Controller;

namespace {

// The feed machine's shape: an integer "State" picks the state from anywhere, the one-shot
// unlock returns to idle when it ends, a trigger and a bool drive the rest.
const char* kMachine = R"({
  "defaultState": "Idle",
  "parameters": [
    {"name": "State", "type": "int", "default": 0},
    {"name": "Do", "type": "trigger"},
    {"name": "Open", "type": "bool"}
  ],
  "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Unlock", "length": 0.5},
    {"name": "Create", "length": 1.5, "loop": true},
    {"name": "Swell", "length": 0.25},
    {"name": "Opened", "length": 1, "loop": true}
  ],
  "transitions": [
    {"from": "Unlock", "to": "Idle", "conditions": [{"parameter": "State", "mode": "equals", "value": 0}]},
    {"from": "Create", "to": "Idle", "conditions": [{"parameter": "State", "mode": "equals", "value": 0}]},
    {"from": "Any", "to": "Unlock", "conditions": [{"parameter": "State", "mode": "equals", "value": 1}]},
    {"from": "Any", "to": "Create", "conditions": [{"parameter": "State", "mode": "greater", "value": 1}]},
    {"from": "Idle", "to": "Swell", "conditions": [{"parameter": "Do"}]},
    {"from": "Swell", "to": "Idle", "exitTime": 1},
    {"from": "Idle", "to": "Opened", "conditions": [{"parameter": "Open", "mode": "true"}]},
    {"from": "Opened", "to": "Idle", "conditions": [{"parameter": "Open", "mode": "false"}]}
  ]
})";

class AnimatorTransitionTest : public farmtest::WorldTest {
 protected:
  // The base class is complete by the time this body runs, so objects can already be created in
  // its world. SetController puts the animator in the default state without a frame having run.
  AnimatorTransitionTest() {
    anim_ = GameObject::Create("Machine")->AddComponent<Animator>();
    anim_->SetController(Controller(kMachine));
  }
  Animator* anim_;
};

TEST_F(AnimatorTransitionTest, IntegerConditionsPickTheStateFromAnywhereWithoutRestartingIt) {
  EXPECT_EQ(anim_->currentState(), "Idle");
  anim_->SetInteger("State", 2);
  EXPECT_EQ(anim_->currentState(), "Idle");  // transitions are taken at the animator's step
  Frames(1);
  EXPECT_EQ(anim_->currentState(), "Create");
  // The frame that entered Create already played 1/60 s of it, so these 89 make 90 frames, or 1.5
  // s: exactly one clip length. Had the state been restarted on the way, the normalized time would
  // be lower.
  Frames(89);
  // The "Any" transition into the current state does not fire again: time keeps running.
  EXPECT_NEAR(anim_->normalizedTime(), 1.5 / 1.5, 1e-3);
  anim_->SetInteger("State", 3);  // still greater than 1: stays
  Frames(1);
  EXPECT_EQ(anim_->currentState(), "Create");
  // The normalized time of a looping state counts on past 1 and does not wrap back to 0.
  EXPECT_GT(anim_->normalizedTime(), 1.0);
  EXPECT_EQ(anim_->GetInteger("State"), 3);
}

TEST_F(AnimatorTransitionTest, AOneShotStateLeavesAtItsExitTime) {
  anim_->SetInteger("State", 1);
  Frames(1);
  EXPECT_EQ(anim_->currentState(), "Unlock");
  // The way from Unlock to Idle has a condition and no exit time, so it is taken on the next frame
  // although the 0.5 s clip has barely begun.
  anim_->SetInteger("State", 0);
  Frames(1);
  EXPECT_EQ(anim_->currentState(), "Idle");
  anim_->SetTrigger("Do");
  Frames(1);
  EXPECT_EQ(anim_->currentState(), "Swell");
  EXPECT_FALSE(anim_->GetTrigger("Do"));  // consumed by the transition
  Frames(14);  // with the frame it was entered in, 0.25 s of clip have played
  EXPECT_EQ(anim_->currentState(), "Swell");
  EXPECT_DOUBLE_EQ(anim_->normalizedTime(), 1.0);
  // Swell has an exit time of 1. The 15 frames so far bring it to exactly 1.0 but not out of the
  // state; the step after that takes the transition.
  Frames(1);
  EXPECT_EQ(anim_->currentState(), "Idle");
  Frames(5);
  EXPECT_EQ(anim_->currentState(), "Idle");  // no trigger left to fire again
}

TEST_F(AnimatorTransitionTest, ATriggerWaitsUntilATransitionUsesItOrItIsReset) {
  anim_->SetBool("Open", true);
  Frames(1);
  EXPECT_EQ(anim_->currentState(), "Opened");
  anim_->SetTrigger("Do");  // no transition from Opened uses it
  Frames(10);
  EXPECT_TRUE(anim_->GetTrigger("Do"));
  anim_->SetBool("Open", false);
  // Two frames leave room for two transitions: Opened to Idle because Open is false, then Idle to
  // Swell because Do is still set.
  Frames(2);
  EXPECT_EQ(anim_->currentState(), "Swell");  // back in Idle, the waiting trigger fired
  anim_->SetTrigger("Do");
  anim_->ResetTrigger("Do");
  // Swell lasts 15 frames, so 30 are enough to finish it and return to Idle. If the reset had not
  // cleared the trigger, Idle would have led into Swell again.
  Frames(30);
  EXPECT_EQ(anim_->currentState(), "Idle");
}

TEST_F(AnimatorTransitionTest, PlayJumpsAtOnceAndUnknownNamesAreLoggedAndIgnored) {
  farmtest::LogCapture log;
  // The second argument is a normalized start: 0.5 of the 1.5 s clip gives a clip time of 0.75 s.
  // No frame runs in this test, so the state seen is the one Play set.
  anim_->Play("Create", 0.5f);
  EXPECT_EQ(anim_->currentState(), "Create");
  EXPECT_NEAR(anim_->clipTime(), 0.75, 1e-9);
  anim_->SetInteger("State", 2);  // keeps it there
  anim_->Play("Nowhere");
  anim_->SetInteger("Missing", 1);
  // State exists but is an integer. Setting it as a bool is refused like an unknown name and its
  // value stays 2; with the unknown state and the unknown parameter above that makes three
  // warnings.
  anim_->SetBool("State", true);
  EXPECT_EQ(anim_->currentState(), "Create");
  EXPECT_EQ(anim_->GetInteger("State"), 2);
  EXPECT_EQ(log.Count(LogType::Warning), 3);
  EXPECT_TRUE(log.Contains("Parameter 'Missing' does not exist."));
}

TEST_F(AnimatorTransitionTest, DeactivationForgetsStateAndParametersUnlessToldToKeepThem) {
  anim_->SetInteger("State", 2);
  Frames(10);
  // Switching the object off and on brings back the default state Idle and the declared default 0
  // of State.
  anim_->gameObject().SetActive(false);
  anim_->gameObject().SetActive(true);
  EXPECT_EQ(anim_->currentState(), "Idle");
  EXPECT_EQ(anim_->GetInteger("State"), 0);

  // Switches on the one field by way of reflection. The empty overloads leave fields of the other
  // types as they are, and the bool overload touches only the matching name, so a renamed field
  // would leave the option off and fail the expectations at the end.
  struct Keep : FieldVisitor {
    void Visit(const char* n, bool& v) override {
      if (std::string(n) == "m_keepStateOnDisable") v = true;
    }
    void Visit(const char*, std::int32_t&) override {}
    void Visit(const char*, std::int64_t&) override {}
    void Visit(const char*, float&) override {}
    void Visit(const char*, double&) override {}
    void Visit(const char*, std::string&) override {}
    void Visit(const char*, Vec2&) override {}
    void Visit(const char*, Vec3&) override {}
    void Visit(const char*, Vec4&) override {}
    void Visit(const char*, Quat&) override {}
    void VisitEnum(const char*, std::int32_t&, const std::vector<std::string>&) override {}
    void VisitRef(const char*, RefAccess&) override {}
    void VisitList(const char*, ListAccess&) override {}
    void VisitStruct(const char*, const std::function<void(FieldVisitor&)>&) override {}
  } keep;
  anim_->reflect(keep);
  // The first round put State back to 0, so it is set again to give the second round something to
  // keep.
  anim_->SetInteger("State", 2);
  Frames(10);
  anim_->gameObject().SetActive(false);
  anim_->gameObject().SetActive(true);
  EXPECT_EQ(anim_->currentState(), "Create");
  EXPECT_EQ(anim_->GetInteger("State"), 2);
}

}  // namespace

namespace {

// A walk loop of 1 s left for "Stop" at an exit time, once "Halt" is set.
std::string WalkUntilHalted(double exitTime) {
  // std::to_string writes 0.5 as 0.500000, which JSON reads as the same number.
  return R"({"parameters": [{"name": "Halt", "type": "bool"}],
    "states": [{"name": "Walk", "length": 1, "loop": true}, {"name": "Stop", "length": 1, "loop": true}],
    "transitions": [{"from": "Walk", "to": "Stop", "exitTime": )" +
         std::to_string(exitTime) + R"(, "conditions": [{"parameter": "Halt", "mode": "true"}]}]})";
}

// Kept apart from the fixture above, as these tests build animators with their own controllers.
class ExitTimeTest : public farmtest::WorldTest {};

TEST_F(ExitTimeTest, BelowOneOnALoopItIsAMomentOfEveryLoopFromOneOnAPointPassedOnce) {
  struct Case {
    const char* name;
    double exitTime;
    int haltAfterFrame;
    int stopsOnFrame;  // at 60 frames a second
  };
  // Below 1 the moment recurs: with 0.25 and frame 100, or 1.67 s, the moments at 0.25 and 1.25 s
  // are gone and the next is 2.25 s, frame 135. From 1 on it comes once: 1.5 is reached on frame
  // 90 and the state is left on 91, or on the next step if Halt is set later than that.
  const Case cases[] = {
      {"set before the moment: leaves on the frame that reaches it", 0.5, 10, 30},
      {"set just after the moment: waits for the next loop's", 0.5, 30, 90},
      {"set in a later loop: that loop's moment", 0.25, 100, 135},
      {"from 1 on, set before: the step after it is passed", 1.5, 10, 91},
      {"from 1 on, set long after: the next step, it stays passed", 1.5, 120, 121},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* anim = GameObject::Create("Farmer")->AddComponent<Animator>();
    anim->SetController(Controller(WalkUntilHalted(c.exitTime)));
    int stoppedOn = -1;
    // The limit of 200 frames lies beyond the latest expected stop, 135; a transition that is not
    // taken leaves stoppedOn at -1.
    for (int frame = 1; frame <= 200 && stoppedOn < 0; ++frame) {
      Frames(1);
      if (anim->IsInState("Stop")) stoppedOn = frame;
      // Set after the frame has run, so the animator first sees Halt on the following one: frame
      // 121 when haltAfterFrame is 120.
      if (frame == c.haltAfterFrame) anim->SetBool("Halt", true);
    }
    EXPECT_EQ(stoppedOn, c.stopsOnFrame);
    // Removed right away so that the next case steps a world without this animator.
    GameObject::DestroyImmediate(&anim->gameObject());
  }
}

// The same moments for a transition from "Any": taken while a looping state plays, whichever.
TEST_F(ExitTimeTest, AnAnyTransitionBelowOneWaitsForTheMomentOfTheLoopBeingPlayed) {
  auto* anim = GameObject::Create("Farmer")->AddComponent<Animator>();
  anim->SetController(Controller(R"({"parameters": [{"name": "Halt", "type": "bool"}],
    "states": [{"name": "Walk", "length": 1, "loop": true}, {"name": "Stop", "length": 1, "loop": true}],
    "transitions": [{"from": "Any", "to": "Stop", "exitTime": 0.5,
                     "conditions": [{"parameter": "Halt", "mode": "true"}]}]})"));
  int stoppedOn = -1;
  for (int frame = 1; frame <= 200 && stoppedOn < 0; ++frame) {
    Frames(1);
    if (anim->IsInState("Stop")) stoppedOn = frame;
    if (frame == 40) anim->SetBool("Halt", true);
  }
  EXPECT_EQ(stoppedOn, 90) << "set after loop 0's moment (frame 30): loop 1's, at frame 90";
}

}  // namespace

/*
 * Checks when an animator raises the events of its clips and who hears them. Each test loads a
 * small state description, lets the world run for a number of frames and counts what a recorder
 * component on the same object heard. Normal frames last a sixtieth of a second, so frame counts
 * translate directly into clip time. Later tests let handlers change state, destroy the object or
 * switch it off in the middle of delivery, where the animator must not go on with events that no
 * longer apply.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AnimatorTestSupport.h"
#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;
using animtest::Controller;
using animtest::EventRecorder;

namespace {

class AnimationEventTest : public farmtest::WorldTest {
 protected:
  // Returns the animator and hands the recorder back through the pointer. The recorder is added
  // before the controller is set, so an event at the very start of the clip is not missed.
  Animator* Make(const std::string& content, EventRecorder** recorder) {
    auto* go = GameObject::Create("Machine");
    auto* anim = go->AddComponent<Animator>();
    *recorder = go->AddComponent<EventRecorder>();
    anim->SetController(Controller(content));
    return anim;
  }
};

// Builds one looping state with a single event; the length and event time are in seconds. The
// numbers are written with six decimals, which is enough for the values used here.
std::string LoopingClip(double length, float speed, double eventTime) {
  return R"({"states": [{"name": "Create", "length": )" + std::to_string(length) + R"(, "loop": true, "speed": )" +
         std::to_string(speed) + R"(, "events": [{"name": "CreateAnimEnd", "time": )" + std::to_string(eventTime) +
         "}]}]}";
}

TEST_F(AnimationEventTest, ALoopingClipRaisesItsEventOncePerCycleWithoutDrift) {
  struct Case {
    double length;
    float speed;
    double eventTime;
    double seconds;
    int expected;
  };
  // The expected count is seconds * speed / length, for example 70 / 0.7 = 100. In the last case a
  // frame is longer than the clip, so 60 frames must deliver 100 events and some of them two.
  const Case cases[] = {
      {1.0, 1.f, 1.0, 10.0, 10},    // the event at the clip's end: once per second
      {1.0, 1.f, 0.5, 10.0, 10},    // mid-clip
      {1.5, 1.f, 1.5, 15.0, 10},    // a production cycle of 1.5 s
      {0.7, 1.f, 0.7, 70.0, 100},   // a length that is no whole number of frames, over many cycles
      {1.0, 2.f, 1.0, 10.0, 20},    // the state's speed
      {0.01, 1.f, 0.01, 1.0, 100},  // several cycles inside one frame each raise it
  };
  for (const Case& c : cases) {
    EventRecorder* rec = nullptr;
    Animator* anim = Make(LoopingClip(c.length, c.speed, c.eventTime), &rec);
    const std::int64_t start = World::Current().frameCount;
    world().RunFor(c.seconds);
    EXPECT_EQ(rec->Count("CreateAnimEnd"), c.expected) << "length " << c.length << " speed " << c.speed;
    // The normalized time counts completed cycles and does not wrap, so it reads 10 after ten
    // loops.
    EXPECT_NEAR(anim->normalizedTime(), c.seconds * c.speed / c.length, 1e-3) << c.length;
    // Only the first case passes this test. Its hits must fall on frames 60, 120 and so on up to
    // 600, so a small error added in each cycle would show as a late or early frame.
    if (c.length == 1.0 && c.speed == 1.f && c.eventTime == 1.0) {
      // Every second, on the frame that reaches it.
      for (std::size_t k = 0; k < rec->hits.size(); ++k)
        EXPECT_EQ(rec->hits[k].frame - start, static_cast<std::int64_t>(60 * (k + 1)));
    }
    // Removed at once, so that the next case runs without this animator beside it.
    GameObject::DestroyImmediate(&anim->gameObject());
  }
}

TEST_F(AnimationEventTest, AOneShotClipRaisesItsEventOnceAtItsEndAndStops) {
  EventRecorder* rec = nullptr;
  Animator* anim = Make(R"({"states": [
      {"name": "Unlock", "length": 1, "events": [{"name": "UnlockStart", "time": 0}, {"name": "UnlockAnimEnd", "time": 1}]}]})",
                        &rec);
  Frames(59);
  // An event at time 0 is raised too, although playback never moves across that point from before.
  EXPECT_EQ(rec->Count("UnlockStart"), 1);
  EXPECT_EQ(rec->Count("UnlockAnimEnd"), 0);
  Frames(1);
  EXPECT_EQ(rec->Count("UnlockAnimEnd"), 1);
  // Without "loop" the clip stays at its end, and resting on an event's time must not raise the
  // event again.
  Frames(300);
  EXPECT_EQ(rec->Count("UnlockAnimEnd"), 1);
  EXPECT_EQ(rec->Count("UnlockStart"), 1);
  EXPECT_DOUBLE_EQ(anim->normalizedTime(), 1.0);
  anim->Play("Unlock");  // playing it again raises both again
  Frames(60);
  EXPECT_EQ(rec->Count("UnlockStart"), 2);
  EXPECT_EQ(rec->Count("UnlockAnimEnd"), 2);
}

TEST_F(AnimationEventTest, EventsReachEveryComponentOfTheObjectOnly) {
  EventRecorder* rec = nullptr;
  // Sixty frames hold two cycles of half a second, with the event at 0.25 and 0.75 seconds.
  Animator* anim = Make(LoopingClip(0.5, 1.f, 0.25), &rec);
  auto* second = anim->gameObject().AddComponent<EventRecorder>();
  second->setEnabled(false);  // disabled components hear animation events too
  auto* child = GameObject::Create("Child", &anim->transform())->AddComponent<EventRecorder>();
  Frames(60);
  EXPECT_EQ(rec->Count("CreateAnimEnd"), 2);
  EXPECT_EQ(second->Count("CreateAnimEnd"), 2);
  EXPECT_EQ(child->Count("CreateAnimEnd"), 0);
}

class Switcher : public Component {
 public:
  void OnAnimationEvent(const std::string& name) override {
    if (name == "First") GetAnim()->Play("Other");
    // This destroys the object whose animator is still delivering the event, so the animator must
    // not touch its own data afterwards without checking.
    if (name == "Explode") GameObject::DestroyImmediate(&gameObject());
  }
  Animator* GetAnim() { return gameObject().GetComponent<Animator>(); }
};

TEST_F(AnimationEventTest, AHandlerMaySwitchStateOrDestroyTheObject) {
  auto* go = GameObject::Create("A");
  auto* anim = go->AddComponent<Animator>();
  go->AddComponent<Switcher>();
  auto* rec = go->AddComponent<EventRecorder>();
  // First and Second share the same time, so both are due in the same frame when the handler for
  // First leaves the state.
  anim->SetController(Controller(R"({"states": [
      {"name": "Start", "length": 1, "events": [{"name": "First", "time": 0.5}, {"name": "Second", "time": 0.5}]},
      {"name": "Other", "length": 1, "loop": true, "events": [{"name": "Explode", "time": 0.5}]}]})"));
  Frames(30);
  // "Second" belonged to the state that was left; the new one starts from its beginning.
  EXPECT_EQ(rec->Count("First"), 1);
  EXPECT_EQ(rec->Count("Second"), 0);
  EXPECT_EQ(anim->currentState(), "Other");
  // The raw pointers dangle after the explosion, so only this reference may be asked. Explode
  // comes 30 frames into the new state, within the 40 that follow.
  Ref<GameObject> ref(go);
  Frames(40);
  EXPECT_FALSE(ref);
}

TEST_F(AnimationEventTest, ANormalizedTimeOrSpeedThatIsNoNumberStartsNoFloodOfEvents) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float playAt;
    float speed;
    int atMost;  // events in the 10 frames
  };
  // Ten frames cover about 0.17 seconds of a one-second clip, so playback can pass the event at
  // 0.5 at most once, wherever a bad start time is placed. From time 0 it would not get there even
  // at normal speed, hence no events for the bad speeds.
  const Case cases[] = {{"Play at NaN", nan, 1.f, 1},
                        {"Play at infinity", inf, 1.f, 1},
                        {"Play far beyond", 1e30f, 1.f, 1},
                        {"speed NaN", 0.f, nan, 0},
                        {"speed infinite", 0.f, inf, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventRecorder* rec = nullptr;
    Animator* anim = Make(LoopingClip(1.0, 1.f, 0.5), &rec);
    anim->Play("Create", c.playAt);
    anim->setSpeed(c.speed);
    Frames(10);
    EXPECT_LE(rec->Count("CreateAnimEnd"), c.atMost);
    EXPECT_TRUE(std::isfinite(anim->normalizedTime()));
    EXPECT_GE(anim->normalizedTime(), 0.0);
    EXPECT_LE(anim->clipTime(), 1.0);
    // Back to sound input, it plays on as usual: once per cycle.
    anim->setSpeed(1.f);
    anim->Play("Create");
    // Events from the bad phase are left out of the comparison; the next 120 frames are two full
    // cycles.
    const int before = rec->Count("CreateAnimEnd");
    Frames(120);
    EXPECT_EQ(rec->Count("CreateAnimEnd") - before, 2);
    GameObject::DestroyImmediate(&anim->gameObject());
  }
}

TEST_F(AnimationEventTest, AnInactiveAnimatorDoesNotRun) {
  EventRecorder* rec = nullptr;
  Animator* anim = Make(LoopingClip(1.0, 1.f, 1.0), &rec);
  anim->setEnabled(false);
  Frames(120);
  EXPECT_EQ(rec->Count("CreateAnimEnd"), 0);
  anim->setEnabled(true);
  Frames(60);
  // A full second is needed after enabling, so the two seconds spent disabled are not made up for.
  EXPECT_EQ(rec->Count("CreateAnimEnd"), 1);
  anim->setSpeed(0.f);
  Frames(120);
  // With speed 0 the clip rests right after its event, and standing still must not raise it again.
  EXPECT_EQ(rec->Count("CreateAnimEnd"), 1);
}

}  // namespace

namespace {

// A pooled good: its handler sends it back to its pool at the event "Done", by switching its
// object off or only its animator.
class BackToPool : public Component {
 public:
  enum class How { Nothing, DeactivateObject, DisableAnimator };
  How how = How::Nothing;
  void OnAnimationEvent(const std::string& name) override {
    if (name != "Done") return;
    if (how == How::DeactivateObject) gameObject().SetActive(false);
    if (how == How::DisableAnimator) gameObject().GetComponent<Animator>()->setEnabled(false);
  }
  // Switches both the object and its animator on, so it undoes either way of stopping without
  // knowing which was used.
  void Reuse() {
    gameObject().SetActive(true);
    gameObject().GetComponent<Animator>()->setEnabled(true);
  }
};

TEST_F(AnimationEventTest, AHandlerThatSwitchesItsObjectOffGetsNoLaterEventOfTheLongFrame) {
  for (BackToPool::How how : {BackToPool::How::DeactivateObject, BackToPool::How::DisableAnimator}) {
    SCOPED_TRACE(how == BackToPool::How::DeactivateObject ? "object off" : "animator off");
    EventRecorder* rec = nullptr;
    Animator* anim = Make(R"({"states": [{"name": "Spin", "length": 0.05, "loop": true,
        "events": [{"name": "Done", "time": 0.05}]}]})",
                          &rec);
    auto* pooled = anim->gameObject().AddComponent<BackToPool>();
    pooled->how = how;
    world().Step(0.3f);  // six cycles in one frame
    // 0.3 / 0.05 makes six events due, but the first one switches the animator off and the other
    // five are dropped.
    EXPECT_EQ(rec->Count("Done"), 1);
    Frames(5);
    // The dropped events must not turn up in later frames either.
    EXPECT_EQ(rec->Count("Done"), 1);
    // Taken from the pool again, it plays from the start, one event per cycle.
    pooled->how = BackToPool::How::Nothing;
    pooled->Reuse();
    world().Step(0.3f);
    // One from before plus six from this step, which fits only if playback began again at the
    // start of the clip.
    EXPECT_EQ(rec->Count("Done"), 7);
    GameObject::DestroyImmediate(&anim->gameObject());
  }
}

TEST_F(AnimationEventTest, AClipKeptWhileSwitchedOffResumesAfterTheEventThatStoppedIt) {
  EventRecorder* rec = nullptr;
  Animator* anim = Make(R"({"states": [{"name": "Spin", "length": 0.1, "loop": true,
      "events": [{"name": "Done", "time": 0.02}, {"name": "Late", "time": 0.08}]}]})",
                        &rec);
  // With this set, the position survives being disabled; in the test above, without it, the clip
  // starts over.
  anim->setKeepStateOnDisable(true);
  auto* pooled = anim->gameObject().AddComponent<BackToPool>();
  pooled->how = BackToPool::How::DisableAnimator;
  world().Step(0.3f);
  EXPECT_EQ(rec->Count("Done"), 1);
  EXPECT_EQ(rec->Count("Late"), 0);
  // Playback stands at the event that stopped it, 0.02 / 0.1 = 0.2, and not at the end of the 0.3
  // second step.
  EXPECT_NEAR(anim->normalizedTime(), 0.2, 1e-6);
  pooled->how = BackToPool::How::Nothing;
  pooled->Reuse();
  world().Step(0.07f);  // from 0.02 to 0.09 s: the rest of the stopped cycle
  // Late at 0.08 is passed, while the next Done would come at 0.12. The Done at 0.02 was already
  // delivered and must not be raised a second time on resuming.
  ASSERT_EQ(rec->hits.size(), 2u);
  EXPECT_EQ(rec->hits[1].name, "Late");
}

}  // namespace

/*
 * Steps sequences in whole frames of 1/60 s and checks where their children are and when their
 * callbacks fire. Each test builds a sequence from tweens, intervals and callbacks, advances the
 * world with Frames(n), then reads the transform, the counters or the log. Because time moves only
 * through Frames, an expected value follows from the frame count: 45 frames are 0.75 s. Objects a
 * test captures by reference must outlive its last Frames call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class SequenceTest : public farmtest::WorldTest {
 protected:
  Transform& t_ = GameObject::Create("Good")->transform();
  // Frame numbers (1-based, 1/60 s each) at which things happened.
  std::vector<std::string> log_;
  // Read when a callback runs, so a log entry carries the frame of the event and not the frame in
  // which the callback was made.
  int frame() const { return static_cast<int>(World::Current().frameCount); }
  std::function<void()> Note(std::string what) {
    return [this, what] { log_.push_back(what + "@" + std::to_string(frame())); };
  }
};

// The first move spans 0 to 1 s and the joined scale 0 to 0.5 s. The interval runs to 1.5 s, where
// the callback sits, and the second move ends at 2 s. The inserted tween takes an absolute place,
// 0.25 to 0.5 s, so it ends with the scale at frame 30 and does not lengthen the sequence.
TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksKeepTheirTimes) {
  Sequence seq = Sequence::Create();
  seq.Append(Tween::Move(t_, {6, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete(Note("moved")))
      .Join(Tween::Scale(t_, 3.f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("scaled")))
      .AppendInterval(0.5f)
      .AppendCallback(Note("callback"))
      .Append(Tween::Move(t_, {6, 3, 0}, 0.5f).SetEase(Ease::Linear))
      .Insert(0.25f, Tween::Value(0.f, 1.f, 0.25f, [](float) {}).OnComplete(Note("inserted")))
      .OnComplete(Note("done"));
  EXPECT_FLOAT_EQ(seq.Duration(), 2.f);
  // 30 frames are 0.5 s: the move is half way to x = 6, while the shorter scale has already
  // reached 3.
  Frames(30);
  EXPECT_NEAR(t_.position().x, 3.f, 1e-3f);
  EXPECT_NEAR(t_.localScale().x, 3.f, 1e-3f);
  Frames(75);  // 1.75 s: the last move (from where the first left it) is half way
  EXPECT_NEAR(t_.position().x, 6.f, 1e-4f);
  EXPECT_NEAR(t_.position().y, 1.5f, 1e-3f);
  // 125 frames in total, five past the end, so a completion reported late or twice would show in
  // the log.
  Frames(20);
  // Children that end together report in the order of their places.
  EXPECT_EQ(log_, (std::vector<std::string>{"scaled@30", "inserted@30", "moved@60", "callback@90", "done@120"}));
  EXPECT_EQ(t_.position(), Vec3(6, 3, 0));
}

TEST_F(SequenceTest, LoopsRestartFromTheStartValuesAndCountWholeLoops) {
  int steps = 0;
  Tween loop = Tween::LocalMove(t_, {1, 0, 0}, 0.5f)
                   .SetEase(Ease::Linear)
                   .SetLoops(3)
                   .OnStepComplete([&] { ++steps; })
                   .OnComplete(Note("loops done"));
  Frames(45);  // 0.75 s: half way through the second loop
  EXPECT_NEAR(t_.localPosition().x, 0.5f, 1e-3f);
  EXPECT_EQ(steps, 1);
  // Frame 89 is one short of three loops of 30 frames, so OnComplete must still be silent. The
  // next frame ends the last loop, which counts as a step too and brings steps to 3.
  Frames(44);
  EXPECT_TRUE(log_.empty());
  Frames(1);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(log_, (std::vector<std::string>{"loops done@90"}));
  EXPECT_EQ(t_.localPosition(), Vec3(1, 0, 0));
  EXPECT_FALSE(loop.IsActive());
}

// One loop lasts 1 s: the first move fills 0 to 0.5 s, the second move and the scale of the other
// object 0.5 to 1 s, and the callback sits at the very end. It has to run once per loop, at frames
// 60 and 120.
TEST_F(SequenceTest, ALoopingSequenceRewindsItsChildrenAndReplaysItsCallbacks) {
  auto& other = GameObject::Create("Other")->transform();
  int calls = 0;
  Sequence seq = Sequence::Create();
  seq.Append(Tween::LocalMove(t_, {2, 0, 0}, 0.5f).SetEase(Ease::Linear))
      .Append(Tween::LocalMove(t_, {2, 2, 0}, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++calls; })
      .Join(Tween::Scale(other, 2.f, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2);
  Frames(60);
  EXPECT_EQ(calls, 1);
  Frames(15);  // a quarter into the second loop: back on the first segment
  // The scale starts half a second into a loop and only 0.25 s of this one has passed, so a size
  // of 1 proves that the child was rewound from 2 and has not merely replayed.
  EXPECT_EQ(other.localScale(), Vec3(1.f));
  EXPECT_NEAR(t_.localPosition().x, 1.f, 1e-3f);
  EXPECT_NEAR(t_.localPosition().y, 0.f, 1e-3f);
  Frames(45);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(t_.localPosition(), Vec3(2, 2, 0));
  EXPECT_FALSE(seq.IsActive());
  // A callback is no tween to join: the scale joined the second move.
  EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
  EXPECT_EQ(other.localScale(), Vec3(2.f));
}

TEST_F(SequenceTest, AValueTweenInASequenceStepsEveryFrame) {
  // The money counter: one value tween inside a sequence, showing floor(value) at every step.
  std::vector<int> shown;
  // The setter writes v and OnUpdate reads it in the same step. Both ends are 100, so a result
  // even slightly below 100 would be floored to 99.
  float v = 0.f;
  Sequence seq = Sequence::Create();
  seq.Append(Tween::Value(100.f, 100.f, 2.f, [&](float x) { v = x; }).OnUpdate([&] {
    shown.push_back(static_cast<int>(std::floor(v)));
  }));
  // 2 s are 120 steps. The extra frame checks that a finished sequence adds no further one.
  Frames(121);
  ASSERT_EQ(shown.size(), 120u);
  EXPECT_EQ(shown.front(), 100);
  EXPECT_EQ(shown.back(), 100);
  EXPECT_TRUE(seq.IsComplete());
}

// After 10 frames the second move has not begun, yet completing the sequence must still run its
// OnComplete and leave the transform at its end.
TEST_F(SequenceTest, KillingASequenceWithCompletionFinishesEveryChild) {
  int childDone = 0, seqDone = 0;
  Sequence seq = Sequence::Create();
  seq.Append(Tween::Move(t_, {1, 0, 0}, 1.f).OnComplete([&] { ++childDone; }))
      .Append(Tween::Move(t_, {1, 1, 0}, 1.f).OnComplete([&] { ++childDone; }))
      .OnComplete([&] { ++seqDone; })
      .SetLink(&t_);
  Frames(10);
  // The result counts the sequence once and not its two children.
  EXPECT_EQ(Tween::Kill(t_, true), 1);
  EXPECT_EQ(childDone, 2);
  EXPECT_EQ(seqDone, 1);
  EXPECT_EQ(t_.position(), Vec3(1, 1, 0));
}

// Both refusals leave the durations as they were: b stays at 0 because the move already belongs to
// a, and a stays at 1 because it has played a frame. Each refused Append logs a warning, hence
// two.
TEST_F(SequenceTest, ATweenCanBePlacedInOneSequenceOnlyAndOnlyBeforeItPlays) {
  farmtest::LogCapture log;
  Tween move = Tween::Move(t_, {1, 0, 0}, 1.f);
  Sequence a = Sequence::Create();
  Sequence b = Sequence::Create();
  a.Append(move);
  b.Append(move);
  EXPECT_FLOAT_EQ(b.Duration(), 0.f);
  Frames(1);
  a.Append(Tween::Move(t_, {2, 0, 0}, 1.f));
  EXPECT_FLOAT_EQ(a.Duration(), 1.f);
  EXPECT_EQ(log.Count(LogType::Warning), 2);
}

TEST_F(SequenceTest, ADestroyedChildTargetStopsOnlyThatChild) {
  auto& doomed = GameObject::Create("Doomed")->transform();
  Sequence seq = Sequence::Create();
  seq.Append(Tween::Move(doomed, {5, 0, 0}, 1.f)).Join(Tween::Move(t_, {1, 0, 0}, 1.f));
  Frames(10);
  GameObject::DestroyImmediate(&doomed.gameObject());
  // 10 + 50 frames are the full second, so the sequence ends on time although one of its two
  // children lost its target on the way.
  Frames(50);
  EXPECT_TRUE(seq.IsComplete());
  EXPECT_EQ(t_.position(), Vec3(1, 0, 0));
}

}  // namespace

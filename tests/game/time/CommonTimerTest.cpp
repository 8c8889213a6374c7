/*
 * Drives countdown and endless timers through the time manager with fixed frame steps and compares
 * the order of their callbacks. A timer may tick once when it is made; after that it needs the
 * manager, which steps its timers in the order they were added and drops finished ones within the
 * same frame. Coming back from the background adjusts a timer at once but leaves ticks and the
 * finish to the next step. Frames of 0.25 s are exact in binary, so four of them make a full
 * second without rounding.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/loop/Application.h"
#include "runtime/time/CommonTimeMgr.h"
#include "support/TestWorld.h"

namespace {

// What a timer told the outside world, in order: "tick 2", "finish", "foreground 600".
struct Journal {
  // The callbacks below hold a pointer to this journal, so it must outlive the timers that use
  // them.
  std::vector<std::string> events;
  CommonTimer::PerSecondsFn Tick() {
    return [this](int s) { events.push_back("tick " + std::to_string(s)); };
  }
  CommonTimer::FinishFn Finish() {
    return [this] { events.push_back("finish"); };
  }
  CommonTimer::ForegroundFn Foreground() {
    return [this](int s) { events.push_back("foreground " + std::to_string(s)); };
  }
};

using Events = std::vector<std::string>;

class CommonTimerTest : public farmtest::WorldTest {
 protected:
  CommonTimeMgr& mgr() { return *CommonTimeMgr::Instance(); }
  Journal journal;
};

TEST_F(CommonTimerTest, TwoSecondsAtQuarterSecondFramesTicksTwiceAndFinishesAfterTheLastTick) {
  // The starting tick is sent while the timer is being made, before the manager knows about it.
  auto timer = CommonTimer::Make(2.f, journal.Tick(), true, journal.Finish());
  EXPECT_EQ(journal.events, (Events{"tick 2"}));
  mgr().AddTimer(timer);

  for (int frame = 1; frame <= 3; ++frame) world().Step(0.25f);
  EXPECT_EQ(journal.events, (Events{"tick 2"}));
  world().Step(0.25f);  // frame 4: one second gone, 1.25 s were left before it
  EXPECT_EQ(journal.events, (Events{"tick 2", "tick 2"}));

  for (int frame = 5; frame <= 7; ++frame) world().Step(0.25f);
  EXPECT_EQ(journal.events, (Events{"tick 2", "tick 2"}));
  EXPECT_EQ(mgr().timers().size(), 1u);
  // 0.25 s were left before this frame, and ticks round the time before the step up, so this one
  // says 1 and not 0. The last tick comes before the finish.
  world().Step(0.25f);  // frame 8
  EXPECT_EQ(journal.events, (Events{"tick 2", "tick 2", "tick 1", "finish"}));
  EXPECT_TRUE(timer->m_finish);
  EXPECT_TRUE(mgr().timers().empty());

  world().Step(0.25f);
  EXPECT_EQ(journal.events.size(), 4u);
}

TEST_F(CommonTimerTest, StartingTickOnlyWhenAskedForAndGivenACallback) {
  CommonTimer quiet(2.9f, journal.Tick(), false, journal.Finish());
  EXPECT_TRUE(journal.events.empty());
  CommonTimer noTick(2.9f, nullptr, true, journal.Finish());
  EXPECT_TRUE(journal.events.empty());
  // The starting tick rounds down, 2.9 to 2, unlike later ticks, which round up.
  CommonTimer floored(2.9f, journal.Tick(), true);
  EXPECT_EQ(journal.events, (Events{"tick 2"}));
}

struct FinishCase {
  float times;
  float frame;
  int finishFrame;  // the frame in which the countdown reaches 0 or less
};

TEST_F(CommonTimerTest, ACountdownThatReachesExactlyZeroFinishesInThatFrame) {
  // 0.5 s at 0.25 s per frame ends in frame 2, when exactly 0 is left. 0.3 s also needs two
  // frames: 0.05 s remain after the first.
  const FinishCase cases[] = {{0.5f, 0.25f, 2}, {1.f, 0.25f, 4}, {0.75f, 0.25f, 3}, {0.3f, 0.25f, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.times << " s at " << c.frame);
    bool finished = false;
    int frame = 0;
    auto timer = CommonTimer::Make(c.times, nullptr, false, [&] { finished = true; });
    mgr().AddTimer(timer);
    // The limit of 100 frames turns a timer that never finishes into a failed comparison instead
    // of a hanging test.
    while (!finished && frame < 100) {
      world().Step(c.frame);
      ++frame;
    }
    EXPECT_EQ(frame, c.finishFrame);
    EXPECT_TRUE(mgr().timers().empty());
  }
}

TEST_F(CommonTimerTest, ADefaultTimerFinishesAtItsFirstUpdate) {
  auto timer = CommonTimer::Make();
  mgr().AddTimer(timer);
  world().Step(0.01f);
  EXPECT_TRUE(timer->m_finish);
  EXPECT_TRUE(mgr().timers().empty());
}

TEST_F(CommonTimerTest, TenMinutesInTheBackgroundGiveOneTickOfZeroThenTheFinish) {
  auto timer = CommonTimer::Make(60.f, journal.Tick(), false, journal.Finish(), journal.Foreground());
  mgr().AddTimer(timer);
  world().Step(0.25f);

  engine::Application::SendPause(true);
  engine::Application::SendFocus(false);
  world().AdvanceRealTime(600.0);
  engine::Application::SendPause(false);
  EXPECT_TRUE(journal.events.empty()) << "un-pausing alone accounts for nothing";
  engine::Application::SendFocus(true);
  // The full time away is reported although the timer had less than 60 s left.
  EXPECT_EQ(journal.events, (Events{"foreground 600"}));
  EXPECT_FALSE(timer->m_finish);

  // 59.75 s less 600 s is far below zero, so the tick is held at 0 instead of showing a negative
  // number. The many missed seconds give this one tick.
  world().Step(0.25f);
  EXPECT_EQ(journal.events, (Events{"foreground 600", "tick 0", "finish"}));
  EXPECT_TRUE(mgr().timers().empty());
}

TEST_F(CommonTimerTest, AShortBackgroundIsTakenOffTheCountdownAndReplaysAtMostOneTick) {
  auto timer = CommonTimer::Make(60.f, journal.Tick(), false, journal.Finish(), journal.Foreground());
  mgr().AddTimer(timer);
  world().Step(0.25f);
  world().Step(0.25f);  // 59.5 s left, half a second towards the next tick

  engine::Application::SendPause(true);
  world().AdvanceRealTime(10.6);
  engine::Application::SendFocus(true);
  EXPECT_EQ(journal.events, (Events{"foreground 10"}));
  // 59.5 less 10.6 is 48.9: the countdown loses the exact time, while the callback gets the whole
  // seconds, 10.
  EXPECT_FLOAT_EQ(timer->m_remainTime, 48.9f);
  // The half second already counted plus 10.6 s is cut to one second, so the next step ticks once
  // and does not replay ten ticks.
  EXPECT_FLOAT_EQ(timer->m_secondsTime, 1.f);

  world().Step(0.25f);
  EXPECT_EQ(journal.events, (Events{"foreground 10", "tick 49"}));
  world().Step(0.25f);
  EXPECT_EQ(journal.events.size(), 2u);

  // Focus coming back without a pause before it is not a return from the background.
  engine::Application::SendFocus(false);
  world().AdvanceRealTime(30.0);
  engine::Application::SendFocus(true);
  EXPECT_EQ(journal.events.size(), 2u);
}

TEST_F(CommonTimerTest, StoppingInsideItsOwnTickEndsItWithoutTheFinishCallback) {
  // 5 s: the stop leaves time on the clock; 1 s: the same step would also have run it out.
  for (float times : {5.f, 1.f}) {
    SCOPED_TRACE(times);
    journal.events.clear();
    // Declared before it is made so that the callback can refer to it. The capture is by
    // reference; a copy of the pointer stored inside the timer would keep the timer alive for
    // good.
    std::shared_ptr<CommonTimer> timer;
    timer = CommonTimer::Make(
        times, [&](int s) { journal.events.push_back("tick " + std::to_string(s)); timer->Stop(); }, false,
        journal.Finish());
    mgr().AddTimer(timer);
    // In the 1 s case the fourth frame completes a second and uses up the countdown, so the tick's
    // Stop() must also suppress the finish due in that same step.
    for (int frame = 0; frame < 4; ++frame) world().Step(0.25f);
    EXPECT_EQ(journal.events.size(), 1u);
    EXPECT_EQ(journal.events[0].rfind("tick ", 0), 0u);
    EXPECT_TRUE(timer->m_finish);
    EXPECT_TRUE(mgr().timers().empty()) << "dropped at the end of the frame it stopped in";
    for (int frame = 0; frame < 8; ++frame) world().Step(0.25f);
    EXPECT_EQ(journal.events.size(), 1u);
  }
}

TEST_F(CommonTimerTest, AddingTwiceKeepsOneEntryAndRemovingWorksOnceOrNotAtAll) {
  auto timer = CommonTimer::Make(10.f, journal.Tick(), false);
  mgr().AddTimer(timer);
  mgr().AddTimer(timer);
  EXPECT_EQ(mgr().timers().size(), 1u);
  for (int frame = 0; frame < 4; ++frame) world().Step(0.25f);
  EXPECT_EQ(journal.events, (Events{"tick 10"})) << "a doubled entry would tick twice";

  mgr().RemoveTimer(timer);
  mgr().RemoveTimer(timer);
  // Removing a timer that was never added does nothing, just like removing one twice.
  mgr().RemoveTimer(CommonTimer::Make());
  EXPECT_TRUE(mgr().timers().empty());
  for (int frame = 0; frame < 4; ++frame) world().Step(0.25f);
  EXPECT_EQ(journal.events.size(), 1u);
}

TEST_F(CommonTimerTest, ATimerAddedByACallbackRunsInTheSameFrame) {
  auto second = CommonTimer::Make(0.1f, nullptr, false, journal.Finish());
  auto first = CommonTimer::Make(0.25f, nullptr, false, [&] {
    journal.events.push_back("first");
    mgr().AddTimer(second);
  });
  mgr().AddTimer(first);
  // The added timer is stepped by the full 0.25 s of this frame, more than its 0.1 s, so it
  // finishes at once.
  world().Step(0.25f);
  EXPECT_EQ(journal.events, (Events{"first", "finish"}));
  EXPECT_TRUE(mgr().timers().empty());
}

TEST_F(CommonTimerTest, ATimerRemovedByACallbackDoesNotCostTheNextOneItsFrame) {
  // The callback of `remover` removes `removed` (itself, or a timer stepped before it); `next`
  // comes after both and must still be stepped in that frame.
  for (bool removeItself : {true, false}) {
    SCOPED_TRACE(removeItself ? "removes itself" : "removes an earlier timer");
    journal.events.clear();
    auto earlier = CommonTimer::Make(100.f, nullptr, false);
    std::shared_ptr<CommonTimer> remover;
    remover = CommonTimer::Make(0.25f, nullptr, false, [&] { mgr().RemoveTimer(removeItself ? remover : earlier); });
    auto next = CommonTimer::Make(0.5f, nullptr, false, journal.Finish());
    // Timers are stepped in the order they are added, which puts the removed entry at or before
    // the current position.
    mgr().AddTimer(earlier);
    mgr().AddTimer(remover);
    mgr().AddTimer(next);
    world().Step(0.25f);
    // One step of 0.25 s has been taken from 0.5 s. A value of 0.5 would mean that the removal had
    // shifted the list and this timer was skipped.
    EXPECT_FLOAT_EQ(next->m_remainTime, 0.25f);
    world().Step(0.25f);
    EXPECT_EQ(journal.events, (Events{"finish"}));
    // Needed in the round where the remover removes itself; in the other round the timer is
    // already gone and the call has no effect.
    mgr().RemoveTimer(earlier);
  }
  EXPECT_TRUE(mgr().timers().empty());
}

TEST_F(CommonTimerTest, AnEndlessTimerNeverFinishesAndCountsItsSecondsUp) {
  auto timer = CommonTimer::Make(journal.Tick(), true, journal.Foreground());
  EXPECT_TRUE(timer->IsEndless());
  EXPECT_EQ(timer->m_remainTime, CommonTimer::kEndless);
  mgr().AddTimer(timer);
  // Twelve frames are three seconds, giving ticks 1 to 3 after the starting tick of 0. The number
  // is the time passed, as an endless timer has no time left to show.
  for (int frame = 0; frame < 12; ++frame) world().Step(0.25f);
  EXPECT_EQ(journal.events, (Events{"tick 0", "tick 1", "tick 2", "tick 3"}));
  EXPECT_FALSE(timer->m_finish);
  EXPECT_EQ(mgr().timers().size(), 1u);
}

TEST_F(CommonTimerTest, TimersKeepRunningAcrossASceneChange) {
  world().scenes().RegisterScene("Farm", [](engine::Scene&) {});
  auto timer = CommonTimer::Make(1.f, journal.Tick(), false, journal.Finish());
  mgr().AddTimer(timer);
  world().Step(0.25f);
  world().scenes().LoadScene("Farm");
  // One frame before the scene change and three after it add up to the full second, so the change
  // neither resets the countdown nor loses time.
  for (int frame = 0; frame < 3; ++frame) world().Step(0.25f);
  EXPECT_EQ(journal.events, (Events{"tick 1", "finish"}));
}

}  // namespace

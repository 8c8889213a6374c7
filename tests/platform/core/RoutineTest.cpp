/*
 * Checks the coroutines that components run: when they resume after each kind of wait, what ends
 * them, and whether their frames and temporaries are cleaned up exactly once. A routine runs up to
 * its first wait inside StartRoutine, and Frames then drives it on. The routines report through
 * references to the test's own variables, which must therefore outlive them. The last test mixes
 * many routines of different sizes to show that none disturbs another's state.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/loop/Time.h"
#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Empty on purpose: a routine is started on a component, and this one brings no hooks that could
// interfere.
class Host : public Component {};

class RoutineTest : public farmtest::WorldTest {
 protected:
  // The base class is constructed before the members, so the world already exists when this
  // creates an object.
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  std::vector<std::int64_t> frames;
};

Routine Ticker(std::vector<std::int64_t>& out) {
  out.push_back(Time::frameCount());
  co_await NextFrame();
  out.push_back(Time::frameCount());
  co_await WaitForSeconds(0.5f);
  out.push_back(Time::frameCount());
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesByFrameAndGameTime) {
  Frames(1);  // frame 1
  host->StartRoutine(Ticker(frames));
  // The entry is there before another frame has run, as the routine starts within the call.
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1}));
  Frames(1);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
  Frames(40);
  // 0.5 s after frame 2 at 1/60 s: game time reaches 2/60 + 0.5 at frame 32.
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[2], 32);
}

Routine Child(std::vector<std::int64_t>& out) {
  co_await NextFrame();
  // Adding 100 tells the child's entries from the parent's in the shared list.
  out.push_back(100 + Time::frameCount());
}

Routine Parent(std::vector<std::int64_t>& out) {
  co_await Child(out);
  out.push_back(Time::frameCount());
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
  host->StartRoutine(Parent(frames));
  Frames(1);
  // Both entries carry frame 1: the child ends in that frame and the parent goes on in the same
  // one, without waiting for the next.
  EXPECT_EQ(frames, (std::vector<std::int64_t>{101, 1}));
}

Routine Forever(int& count) {
  while (true) {
    ++count;
    co_await NextFrame();
  }
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
  int count = 0;
  host->StartRoutine(Forever(count));
  Frames(3);
  // One count from the start itself and one for each of the three frames.
  EXPECT_EQ(count, 4);
  host->gameObject().SetActive(false);
  Frames(3);
  host->gameObject().SetActive(true);
  Frames(3);
  // Deactivation ends the routine for good; activating the object again does not resume it.
  EXPECT_EQ(count, 4);

  int other = 0;
  auto handle = host->StartRoutine(Forever(other));
  EXPECT_TRUE(handle.running());
  GameObject::Destroy(&host->gameObject());
  Frames(3);
  EXPECT_EQ(other, 2);  // the frame of the Destroy still ran it
  EXPECT_FALSE(handle.running());
}

TEST_F(RoutineTest, WaitUntilAndEndOfFrameAndStop) {
  bool flag = false;
  int resumed = 0;
  // The captures live in the lambda object, not in the coroutine's frame, so `waiter` must stay
  // alive as long as the routine runs.
  auto waiter = [&]() -> Routine {
    co_await WaitUntil([&] { return flag; });
    ++resumed;
    co_await EndOfFrame();
    ++resumed;
  };
  host->StartRoutine(waiter());
  Frames(5);
  EXPECT_EQ(resumed, 0);
  flag = true;
  Frames(1);
  // Both steps fall in one frame: the condition is seen as true, and the end-of-frame wait
  // finishes before Frames returns.
  EXPECT_EQ(resumed, 2);

  int count = 0;
  auto h = host->StartRoutine(Forever(count));
  host->StopRoutine(h);
  Frames(2);
  // Only the step made by StartRoutine counts; the stop came before any frame.
  EXPECT_EQ(count, 1);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
  farmtest::LogCapture log;
  auto bad = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("routine failed");
  };
  auto h = host->StartRoutine(bad());
  Frames(2);
  EXPECT_TRUE(log.Contains("routine failed"));
  EXPECT_FALSE(h.running());
}

// Counts every construction and destruction of itself and its copies; a destructor run twice on
// the same object drives `live` below the number of objects really alive.
struct Counted {
  struct Stats {
    int made = 0;
    int destroyed = 0;
    int doubleDestroyed = 0;
  };
  // The counts live outside the object, so copies share them and they can be read after every copy
  // is gone.
  Stats* stats;
  bool alive = true;
  explicit Counted(Stats* s) : stats(s) { ++stats->made; }
  Counted(const Counted& o) : stats(o.stats) { ++stats->made; }
  // A move counts as a construction too, because the moved-from object is destroyed as well;
  // otherwise `destroyed` would exceed `made`.
  Counted(Counted&& o) noexcept : stats(o.stats) { ++stats->made; }
  ~Counted() {
    if (!alive) ++stats->doubleDestroyed;
    alive = false;
    ++stats->destroyed;
  }
};

// A wait on the next frame that carries a value, as an awaitable built in the co_await operand.
struct NextFrameHolding {
  // Gives the awaitable a destructor with a visible effect, so a temporary destroyed twice or
  // never shows in the counts.
  Counted held;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { NextFrame().await_suspend(h); }
  void await_resume() const noexcept {}
};

TEST_F(RoutineTest, TemporariesInAnAwaitAreDestroyedExactlyOnce) {
  Counted::Stats stats;
  auto held = std::make_shared<int>(7);
  bool flag = false;
  bool done = false;
  auto waiter = [&]() -> Routine {
    co_await NextFrameHolding{Counted(&stats)};
    // `held` is captured by value to make the condition's lifetime visible in its use count, and
    // `flag` by reference so the test can release the wait.
    co_await WaitUntil([c = Counted(&stats), held, &flag] { return flag && *held == 7; });
    done = true;
  };
  host->StartRoutine(waiter());
  Frames(3);
  EXPECT_FALSE(done);
  EXPECT_GE(held.use_count(), 2);  // the waiting condition still holds its copy
  flag = true;
  Frames(2);
  EXPECT_TRUE(done);
  // Guards the checks below, which would also hold if nothing had ever been counted.
  EXPECT_GT(stats.made, 0);
  EXPECT_EQ(stats.doubleDestroyed, 0);
  EXPECT_EQ(stats.destroyed, stats.made);
  EXPECT_EQ(held.use_count(), 1);
}

// Frames of different sizes, nested, that keep their own locals over many frames.
template <int N>
Routine Counting(int id, int waits, std::vector<long>& out) {
  // The array lives across the waits and so in the coroutine's frame, which makes N set the
  // frame's size. The result is N * waits * id: with N 40, 5 waits and id 4 it is 800.
  std::array<long, N> locals{};
  for (int w = 0; w < waits; ++w) {
    // Every slot is rewritten each frame, so memory shared with another routine by mistake would
    // spoil the sum.
    for (auto& l : locals) l += id;
    co_await NextFrame();
  }
  long sum = 0;
  for (long l : locals) sum += l;
  // Written only at the very end, so a routine cut short leaves the -1 in place.
  out[static_cast<std::size_t>(id)] = sum;
}

Routine Nesting(int id, std::vector<long>& out) {
  co_await Counting<3>(id, 2, out);
  // Writes to the same slot as the call before it, so the final value is 60 * 1 * id.
  co_await Counting<60>(id, 1, out);
}

// Routines come and go by the hundred: finished, stopped or gone with their object, their memory
// is used again, never while one still runs in it.
TEST_F(RoutineTest, ManyRoutinesStartedAndEndedKeepTheirOwnStateAcrossFrames) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    constexpr int kCount = 120;
    // The routines write into this vector by reference, so all must have ended before the round
    // does. The longest needs 5 frames, and 9 are run.
    std::vector<long> out(kCount, -1);
    std::vector<RoutineHandle> handles;
    auto* other = GameObject::Create("Other")->AddComponent<Host>();
    for (int id = 0; id < kCount; ++id) {
      Component* owner = id % 5 == 0 ? other : host;
      switch (id % 3) {
        case 0: handles.push_back(owner->StartRoutine(Counting<2>(id, 3, out))); break;
        case 1: handles.push_back(owner->StartRoutine(Counting<40>(id, 5, out))); break;
        default: handles.push_back(owner->StartRoutine(Nesting(id, out))); break;
      }
    }
    // Stops ids 1, 8, 15 and so on, those with id % 7 == 1, before any frame has run.
    for (int id = 1; id < kCount; id += 7) host->StopRoutine(handles[static_cast<std::size_t>(id)]);
    Frames(1);
    // Even the shortest routine needs three frames, so after one frame none on this object has
    // finished and all its slots must stay -1.
    GameObject::DestroyImmediate(&other->gameObject());
    Frames(8);
    for (int id = 0; id < kCount; ++id) {
      const bool stopped = id % 7 == 1 || id % 5 == 0;
      const long expected = id % 3 == 0 ? 2L * 3 * id : id % 3 == 1 ? 40L * 5 * id : 60L * 1 * id;
      EXPECT_EQ(out[static_cast<std::size_t>(id)], stopped ? -1 : expected) << "routine " << id;
    }
  }
}

}  // namespace

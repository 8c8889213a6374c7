// With nothing to carry a worker wanders between the wander nodes, each arrival setting off for a
// new one, until a machine's landed feed calls it back to work.
#include <gtest/gtest.h>

#include "game/farm/workers/WorkerFixture.h"

namespace workertest {
namespace {

TEST_F(WorkerFixture, EachWanderArrivalSetsOneNewTargetAndLandedFeedCallsTheWorkerBack) {
  AreaPick* machine = AddMachine("Machine", {-10.f, 0.f, 0.f}, 1);
  AddRack("Rack", {10.f, 0.f, 0.f}, 30, 2);
  Open();
  WorkerBase* worker = Worker();
  ASSERT_EQ(worker->m_nowWorkerState, State::MoveAround);
  EXPECT_EQ(AnimState(worker), 2);  // walking, empty-handed

  // 20 s of wandering between two nodes 6 apart. A target is replaced only on arrival, and
  // arriving replaces it: after a move to the other node the worker walks there first.
  int arrivals = 0;
  int moves = 0;
  engine::Vec3 target = worker->m_targetMovePos;
  const double end = engine::Time::time() + 20.0;
  double lastMove = engine::Time::time();
  while (engine::Time::time() < end) {
    const engine::Vec3 here = Pos(worker);
    Frames(1);
    if (worker->m_targetMovePos == target) continue;
    ++arrivals;
    // It reached the old target this frame (within the stopping distance plus one frame's walk).
    EXPECT_LE(FlatDistance(here, target), worker->m_stopDistance + worker->m_nav->speed / 60.f + 1e-3f);
    EXPECT_TRUE(worker->m_isMove);
    if (FlatDistance(worker->m_targetMovePos, target) > 1.f) {
      ++moves;
      if (moves > 1) EXPECT_GE(engine::Time::time() - lastMove, (6.0 - 2.0 * worker->m_stopDistance) / 8.0 - 0.05);
      lastMove = engine::Time::time();
    }
    target = worker->m_targetMovePos;
  }
  EXPECT_GE(moves, 5);
  EXPECT_GE(arrivals, moves);
  EXPECT_EQ(worker->m_nowWorkerState, State::MoveAround);
  EXPECT_TRUE(worker->m_isMoveAround);

  // A feed lands: the wanderer heads for the machine at once.
  Fill(machine, 1);
  EXPECT_EQ(worker->m_nowWorkerState, State::MovePick);
  EXPECT_FALSE(worker->m_isMoveAround);
  EXPECT_EQ(worker->m_targetAreaPick.get(), machine);
  EXPECT_NEAR(FlatDistance(worker->m_targetMovePos, machine->WorkerNavPoint()), 0.f, 1e-4f);
  // A second landing while it walks there changes nothing.
  Fill(machine, 1);
  EXPECT_EQ(worker->m_nowWorkerState, State::MovePick);
  EXPECT_NEAR(FlatDistance(worker->m_targetMovePos, machine->WorkerNavPoint()), 0.f, 1e-4f);
}

TEST_F(WorkerFixture, TheArrivalAtAMachineStartsLoadingOnceAndTheWorkerStandsStill) {
  AreaPick* machine = AddMachine("Machine", {-10.f, 0.f, 0.f}, 1);
  AddRack("Rack", {10.f, 0.f, 0.f}, 30, 2);
  Open();
  Fill(machine, 3);
  WorkerBase* worker = Worker();
  ASSERT_TRUE(RunUntil([&] { return worker->m_nowWorkerState == State::Pick; }, 10.0));
  const engine::Vec3 at = Pos(worker);
  EXPECT_FALSE(worker->m_isMove);
  EXPECT_FALSE(worker->m_nav->enabled());
  EXPECT_LE(FlatDistance(at, machine->WorkerNavPoint()), worker->m_stopDistance);
  // Loading runs on its own interval, counted from the arrival frame (18 frames make 0.3 s): no
  // second arrival restarts it, nothing moves the worker.
  Frames(16);
  EXPECT_EQ(worker->m_nowPickCount, 0);
  Frames(2);
  EXPECT_EQ(worker->m_nowPickCount, 1);
  EXPECT_EQ(Pos(worker), at);
}

TEST_F(WorkerFixture, AWalkingWorkerTurnsTowardsItsTarget) {
  AddMachine("Machine", {-10.f, 0.f, 0.f}, 1);
  Open();
  WorkerBase* worker = Worker();
  // Facing east at the spawn node, wandering north.
  ASSERT_EQ(worker->m_nowWorkerState, State::MoveAround);
  world().RunFor(1.0);
  const engine::Vec3 look = worker->m_lookTargetPos - Pos(worker);
  const engine::Vec3 flat = glm::normalize(engine::Vec3(look.x, 0.f, look.z));
  EXPECT_GT(glm::dot(worker->transform().forward(), flat), 0.9f);
  const engine::Quat q = worker->transform().rotation();
  EXPECT_NEAR(glm::length(engine::Vec4(q.x, q.y, q.z, q.w)), 1.f, 1e-4f);
}

}  // namespace
}  // namespace workertest

// A worker's round: to a feed machine that has feed, loading one sack per interval up to its
// capacity or until the store is empty, to a rack that wants feed, unloading one sack per interval,
// and on to the next rack when one fills up.
#include <gtest/gtest.h>

#include <vector>

#include "game/farm/workers/WorkerFixture.h"

namespace workertest {
namespace {

constexpr float kFrame = 1.f / 60.f;

TEST_F(WorkerFixture, OfTwoMachinesTheWorkerAlwaysGoesToTheOneWithFeed) {
  AreaPick* empty = AddMachine("Empty", {-10.f, 0.f, -5.f}, 1);
  AreaPick* stocked = AddMachine("Stocked", {-10.f, 0.f, 5.f}, 2);
  AddRack("Rack", {10.f, 0.f, 0.f}, 30, 3);
  Open();
  Fill(stocked, 9);
  WorkerBase* worker = Worker();
  ASSERT_NE(worker, nullptr);
  // Three full trips: every time it starts loading it stands at the stocked machine.
  int loads = 0;
  State last = worker->m_nowWorkerState;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (worker->m_nowWorkerState == State::MovePick) EXPECT_EQ(worker->m_targetAreaPick.get(), stocked);
        if (worker->m_nowWorkerState == State::Pick && last != State::Pick) {
          ++loads;
          EXPECT_LE(FlatDistance(Pos(worker), stocked->WorkerNavPoint()), worker->m_stopDistance);
        }
        last = worker->m_nowWorkerState;
        return loads == 3 && worker->m_nowWorkerState == State::MovePut;
      },
      60.0));
  EXPECT_TRUE(empty->CheckIsEmpty());
  EXPECT_EQ(stocked->m_nowGoodsCount, 0);
}

TEST_F(WorkerFixture, CapacityThreeAtAMachineHoldingTwoLoadsTwoAnIntervalApartThenLeavesWithTwo) {
  AreaPick* machine = AddMachine("Machine", {-10.f, 0.f, 0.f}, 1);
  AreaRack* rack = AddRack("Rack", {10.f, 0.f, 0.f}, 30, 2);
  Open();
  WorkerBase* worker = Worker();
  ASSERT_EQ(worker->m_maxCapacity, 3);
  Fill(machine, 2);
  ASSERT_TRUE(RunUntil([&] { return worker->m_nowWorkerState == State::Pick; }, 10.0));
  EXPECT_EQ(AnimState(worker), 0);  // standing, empty-handed

  std::vector<double> loadedAt;
  double leftAt = 0.0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (static_cast<std::size_t>(worker->m_nowPickCount) > loadedAt.size()) loadedAt.push_back(engine::Time::time());
        if (worker->m_nowWorkerState != State::Pick) {
          leftAt = engine::Time::time();
          return true;
        }
        return false;
      },
      5.0));
  ASSERT_EQ(loadedAt.size(), 2u);
  EXPECT_NEAR(loadedAt[1] - loadedAt[0], 0.3, kFrame + 1e-6);
  // The next tick finds the store empty: the worker sets off with what it has.
  EXPECT_NEAR(leftAt - loadedAt[1], 0.3, kFrame + 1e-6);
  EXPECT_EQ(worker->m_nowWorkerState, State::MovePut);
  EXPECT_EQ(worker->m_targetAreaRack.get(), rack);
  EXPECT_EQ(worker->m_nowPickCount, 2);
  EXPECT_EQ(worker->m_feedList.size(), 2u);
  EXPECT_FALSE(worker->m_isPick);
  EXPECT_EQ(machine->m_nowGoodsCount, 0);
  EXPECT_EQ(machine->m_createGoodsCount, 0);
  EXPECT_TRUE(machine->CheckIsEmpty());
  EXPECT_EQ(AnimState(worker), 3);  // walking, carrying

  // The sacks ride on the pile, one above the other.
  world().RunFor(1.0);
  const engine::Vec3 anchor = worker->m_pickFirstTra->position();
  for (std::size_t i = 0; i < worker->m_feedList.size(); ++i) {
    const engine::Vec3 sack = worker->m_feedList[i]->transform().position();
    EXPECT_LT(FlatDistance(sack, anchor), 0.5f) << "sack " << i;
    EXPECT_NEAR(sack.y, anchor.y + worker->m_pickOffsetHeight * static_cast<float>(i), 0.5f) << "sack " << i;
  }

  // At the rack both go in, then the worker looks for feed again and, finding none, wanders.
  ASSERT_TRUE(RunUntil([&] { return worker->m_nowWorkerState == State::Put; }, 10.0));
  const int before = rack->m_movingFeedCount + rack->m_nowFeedCount + (rack->m_isEat ? 1 : 0);
  ASSERT_TRUE(RunUntil([&] { return worker->m_nowWorkerState != State::Put; }, 5.0));
  EXPECT_EQ(worker->m_nowPickCount, 0);
  EXPECT_TRUE(worker->m_feedList.empty());
  world().RunFor(1.0);
  EXPECT_EQ(rack->m_movingFeedCount + (rack->m_isEat ? 1 : 0) - before, 2);
  EXPECT_EQ(worker->m_nowWorkerState, State::MoveAround);
}

TEST_F(WorkerFixture, ARackThatFillsAfterOneOfThreeSacksSendsTheWorkerOnWithTwo) {
  AreaPick* machine = AddMachine("Machine", {-10.f, 0.f, 0.f}, 1);
  AreaRack* first = AddRack("First", {10.f, 0.f, -6.f}, 3, 2);
  AreaRack* second = AddRack("Second", {10.f, 0.f, 6.f}, 10, 3);
  second->m_isInitUnlock = false;  // not on offer until the worker is unloading at the first
  Open();
  // The first rack eats one of three and keeps two: one more fills it.
  for (int i = 0; i < 3; ++i) first->SetPutFeed(first->WorkerNavPoint());
  Fill(machine, 3);
  ASSERT_FALSE(first->CheckIsFeedFull());
  WorkerBase* worker = Worker();
  ASSERT_TRUE(RunUntil([&] { return worker->m_nowWorkerState == State::Put; }, 20.0));
  ASSERT_EQ(worker->m_targetAreaRack.get(), first);
  ASSERT_EQ(worker->m_nowPickCount, 3);
  EXPECT_EQ(AnimState(worker), 1);  // standing, carrying
  second->SetUnlock();

  ASSERT_TRUE(RunUntil([&] { return worker->m_nowWorkerState != State::Put; }, 5.0));
  EXPECT_TRUE(first->CheckIsFeedFull());
  EXPECT_EQ(worker->m_nowWorkerState, State::MovePut);
  EXPECT_EQ(worker->m_targetAreaRack.get(), second);
  EXPECT_EQ(worker->m_nowPickCount, 2);
  EXPECT_EQ(worker->m_feedList.size(), 2u);

  ASSERT_TRUE(RunUntil([&] { return worker->m_nowWorkerState == State::Put; }, 10.0));
  EXPECT_LE(FlatDistance(Pos(worker), second->WorkerNavPoint()), worker->m_stopDistance);
  ASSERT_TRUE(RunUntil([&] { return worker->m_nowPickCount == 0; }, 5.0));
  world().RunFor(1.0);
  EXPECT_EQ(second->m_movingFeedCount + (second->m_isEat ? 1 : 0), 2);
}

TEST_F(NoWorkersAtStart, TwoWorkersAtAMachineWithOneFeedTakeItOnceAndLeaveTheStoreAtZero) {
  AreaPick* machine = AddMachine("Machine", {-10.f, 0.f, 0.f}, 1);
  AddRack("Rack", {10.f, 0.f, 0.f}, 30, 2);
  Open();
  Fill(machine, 1);
  game->dataMgr()->Upgrade(ELevelType::Worker_Number);
  game->dataMgr()->Upgrade(ELevelType::Worker_Number);
  ASSERT_EQ(workerMgr->m_workerList.size(), 2u);
  // Hired together at the spawn node, both walk the same way at the same speed, reach the machine
  // together and tick together: the second finds the store the first just emptied.
  ASSERT_TRUE(RunUntil(
      [&] { return Worker(0)->m_nowWorkerState == State::Pick && Worker(1)->m_nowWorkerState == State::Pick; }, 10.0));
  ASSERT_TRUE(RunUntil(
      [&] { return Worker(0)->m_nowWorkerState != State::Pick && Worker(1)->m_nowWorkerState != State::Pick; }, 3.0));
  EXPECT_EQ(Worker(0)->m_nowPickCount + Worker(1)->m_nowPickCount, 1);
  EXPECT_EQ(machine->m_nowGoodsCount, 0);
  EXPECT_EQ(machine->m_createGoodsCount, 0);
  EXPECT_TRUE(machine->CheckIsEmpty());
}

}  // namespace
}  // namespace workertest

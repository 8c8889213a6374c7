// Hiring: as many workers as the worker-number level gives, spawned at the spawn node; upgrades of
// number, speed and capacity; a manager without wander nodes hires nobody and says why.
#include <gtest/gtest.h>

#include "core/GameLayers.h"
#include "game/farm/workers/WorkerFixture.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "runtime/events/EventCenter.h"
#include "support/TestWorld.h"

namespace workertest {
namespace {

TEST_F(NoWorkersAtStart, LevelValueZeroHiresNobodyAndTheFirstUpgradeSpawnsOneAtTheSpawnNode) {
  AddMachine("Machine", {-10.f, 0.f, 0.f}, 1);
  Open();
  Frames(5);
  EXPECT_TRUE(workerMgr->m_workerList.empty());

  farmtest::LogCapture log;
  game->dataMgr()->Upgrade(ELevelType::Worker_Number);
  ASSERT_EQ(workerMgr->m_workerList.size(), 1u);
  WorkerBase* worker = Worker();
  EXPECT_TRUE(worker->gameObject().activeInHierarchy());
  EXPECT_NEAR(FlatDistance(Pos(worker), bornTra->position()), 0.f, 1e-4f);
  EXPECT_GT(glm::dot(worker->transform().forward(), bornTra->forward()), 0.999f);
  EXPECT_TRUE(log.Contains("<color=red>工人升级，类型为Worker_Number，等级为2</color>"));
  // The new hand set out for work at once: no machine has feed, so it wanders.
  EXPECT_EQ(worker->m_nowWorkerState, State::MoveAround);
  EXPECT_TRUE(worker->m_isMoveAround);

  // Raising the number again hires only the difference.
  game->dataMgr()->Upgrade(ELevelType::Worker_Number);
  EXPECT_EQ(workerMgr->m_workerList.size(), 2u);
}

TEST_F(WorkerFixture, SpeedAndCapacityUpgradesReachEveryWorkerAndOtherTypesChangeNothing) {
  Open();
  ASSERT_EQ(workerMgr->m_workerList.size(), 1u);
  WorkerBase* worker = Worker();
  EXPECT_FLOAT_EQ(worker->m_nav->speed, 8.f);
  EXPECT_EQ(worker->m_maxCapacity, 3);

  game->dataMgr()->Upgrade(ELevelType::Worker_MoveSpeed);
  game->dataMgr()->Upgrade(ELevelType::Worker_Capacity);
  EXPECT_FLOAT_EQ(worker->m_nav->speed, 10.f);
  EXPECT_EQ(worker->m_maxCapacity, 5);
  // A worker hired later gets the current values too.
  game->dataMgr()->Upgrade(ELevelType::Worker_Number);
  ASSERT_EQ(workerMgr->m_workerList.size(), 2u);
  EXPECT_FLOAT_EQ(Worker(1)->m_nav->speed, 10.f);
  EXPECT_EQ(Worker(1)->m_maxCapacity, 5);

  farmtest::LogCapture log;
  game->dataMgr()->Upgrade(ELevelType::Chicken_Number);
  EXPECT_FALSE(log.Contains("工人升级"));
  EXPECT_EQ(workerMgr->m_workerList.size(), 2u);
}

TEST_F(WorkerFixture, WorkersComeFromThePoolMadeInAdvanceOnTheirOwnLayer) {
  Open();
  // Five made in advance below the pool manager's node; one of them is out working.
  engine::Transform* pool = game->poolMgr()->AllParent()->Find("Pool_Worker");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->childCount(), WorkerMgr::kInitPoolNumber);
  WorkerBase* worker = Worker();
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(&worker->transform().parent()->gameObject(), &pool->gameObject());
  EXPECT_EQ(worker->gameObject().layer(), GameLayers::kWorker);
  EXPECT_EQ(worker->m_pickFirstTra->gameObject().layer(), GameLayers::kWorker);
  // The template itself never works.
  EXPECT_FALSE(workerMgr->m_workerBase->gameObject().activeSelf());
}

TEST_F(WorkerFixture, AnEmptyWanderListIsRefusedWithOneErrorAndHiresNobody) {
  workerMgr->m_randomTraList.clear();
  AddMachine("Machine", {-10.f, 0.f, 0.f}, 1);
  farmtest::LogCapture log;
  Open();
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains("\"Workers\""));
  EXPECT_TRUE(log.Contains("m_randomTraList"));
  EXPECT_TRUE(workerMgr->m_workerList.empty());
  // The manager hears no event: a landed feed or an upgrade hires and calls nobody.
  EventCenter::Dispatch(EventName::CallWorkerPick);
  game->dataMgr()->Upgrade(ELevelType::Worker_Number);
  Frames(30);
  EXPECT_TRUE(workerMgr->m_workerList.empty());
  // Asked anyway, it answers without a node to choose from.
  EXPECT_NEAR(FlatDistance(workerMgr->GetRandomAroundPos(), bornTra->position()), 0.f, 1e-4f);
}

class WorkerContent : public farmtest::WorldTest {};

TEST_F(WorkerContent, AFarmFileWhoseWorkerManagerNamesNoWanderNodeIsRefusedNamingTheField) {
  engine::ComponentRegistry::Global().Register<WorkerMgr>("WorkerMgr");
  farmtest::TempContentRoot content;
  content.Write("scenes/NoWander.json", std::string(R"({"objects": [
      {"name": "Workers", "components": [{"type": "WorkerMgr", "fields": {"m_randomTraList": []}}]}]})"));
  try {
    engine::LoadSceneFile("scenes/NoWander.json");
    FAIL() << "the file was loaded";
  } catch (const engine::ContentError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("WorkerMgr.m_randomTraList"), std::string::npos) << what;
    EXPECT_NE(what.find("Workers"), std::string::npos) << what;
  }
  EXPECT_EQ(engine::GameObject::Find("Workers"), nullptr);
}

}  // namespace
}  // namespace workertest

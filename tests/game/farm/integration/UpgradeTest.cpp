// Every upgrade bought on Farm_01 changes what it should, seen where a player sees it: the farmer's
// walking speed and pile, a rack's chickens and laying time, the workers' number, speed and load.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "actors/player/PlayerMove.h"
#include "actors/workers/WorkerBase.h"
#include "actors/workers/WorkerMgr.h"
#include "data/tuning/DataMgr.h"
#include "farm/rack/ChickenBase.h"
#include "game/farm/integration/FarmPlay.h"
#include "game/farm/integration/FarmSceneFixture.h"
#include "goods/EggBase.h"
#include "platform/nav/NavMeshAgent.h"

namespace farmtest {
namespace {

class UpgradeTest : public FarmSceneTest {
 protected:
  void Open() {
    game_ = LoadFarm("Farm_01");
    ASSERT_NE(game_, nullptr);
    play_ = std::make_unique<FarmPlay>(world(), *game_);
    game_->goldMgr()->AddGold(EGoldType::Coin, 100000);
  }
  void Buy(ELevelType type) {
    const int level = game_->dataMgr()->GetLevel(type);
    game_->dataMgr()->Upgrade(type);
    ASSERT_EQ(game_->dataMgr()->GetLevel(type), level + 1) << ToString(type);
  }
  AreaRack& Rack() { return *play_->areas().m_ctrlList.at(0).get()->m_areaRackList.at(0).get(); }
  WorkerMgr& Workers() { return *game_->workerMgr(); }
  // How far the farmer walks on the ground in one second of the stick held one way (after a second
  // of getting up to speed and facing).
  float MetresInASecond() {
    // Westwards from his start the ground is open for more than two seconds of walking.
    const engine::Vec3 far = play_->farmer().transform().position() + engine::Vec3(-40.f, 0.f, 0.f);
    play_->walker().WalkTo(far, 0.1f, 1.0);
    const engine::Vec3 from = play_->farmer().transform().position();
    play_->walker().WalkTo(far, 0.1f, 1.0);
    const engine::Vec3 to = play_->farmer().transform().position();
    play_->walker().WalkTo(from, 0.3f, 5.0);
    return std::hypot(to.x - from.x, to.z - from.z);
  }

  GameMgr* game_ = nullptr;
  std::unique_ptr<FarmPlay> play_;
};

TEST_F(UpgradeTest, TheFarmersSpeedUpgradeMakesHimWalkFaster) {
  Open();
  const float before = MetresInASecond();
  Buy(ELevelType::Player_MoveSpeed);
  const float after = MetresInASecond();
  EXPECT_NEAR(before, 4.0f, 0.2f);
  EXPECT_NEAR(after, 4.5f, 0.2f);
}

TEST_F(UpgradeTest, TheFarmersCapacityUpgradeLetsHimCarryMore) {
  Open();
  AreaPick& machine = *play_->areas().m_areaPickList.at(0).get();
  ASSERT_TRUE(play_->walker().WaitUntil([&] { return machine.m_nowGoodsCount >= 12; }, 30.0));
  ASSERT_TRUE(play_->FetchFeed(machine, 5));
  play_->walker().Wait(1.5);
  EXPECT_EQ(play_->pile().m_feedList.size(), 5u) << "a full pile picks no more";
  Buy(ELevelType::Player_Capacity);
  // A capacity rise lets a full farmer pick again on his next entry into the zone.
  const engine::Vec3 zone = FarmPlay::Ground(machine.m_pickTCB.get()->transform());
  play_->walker().WalkTo(zone + engine::Vec3(0.f, 0.f, -2.5f));
  play_->walker().WalkTo(zone);
  play_->walker().Wait(2.0);
  EXPECT_EQ(play_->pile().m_feedList.size(), 7u);
}

TEST_F(UpgradeTest, ChickenUpgradesChangeTheRacksChickensTheirEggsAndTheLayingTime) {
  Open();
  AreaRack& rack = Rack();
  ASSERT_EQ(rack.m_chickenList.size(), 2u);
  Buy(ELevelType::Chicken_Number);
  EXPECT_EQ(rack.m_chickenList.size(), 3u);

  EXPECT_FLOAT_EQ(rack.m_createEggTime, 4.5f);
  Buy(ELevelType::Chicken_CreateEggTime);
  EXPECT_FLOAT_EQ(rack.m_createEggTime, 4.1f);

  Buy(ELevelType::Chicken_Type);
  for (const auto& chicken : rack.m_chickenList) EXPECT_EQ(chicken.get()->ChickenLevel(), 2);
  // The eggs they lay are of the new type and worth its price.
  AreaPick& machine = *play_->areas().m_areaPickList.at(0).get();
  ASSERT_TRUE(play_->FetchFeed(machine, 1));
  ASSERT_TRUE(play_->DeliverFeed(rack));
  ASSERT_TRUE(play_->TakeBoxes(rack, 3));
  EXPECT_EQ(play_->CarriedEggValue(), 3 * 12);
}

TEST_F(UpgradeTest, WorkerUpgradesHireWorkersAndMakeThemFasterAndStronger) {
  Open();
  EXPECT_TRUE(Workers().m_workerList.empty()) << "the first worker level hires nobody";
  Buy(ELevelType::Worker_Number);
  ASSERT_EQ(Workers().m_workerList.size(), 1u);
  WorkerBase& worker = *Workers().m_workerList.front().get();
  EXPECT_FLOAT_EQ(worker.m_nav.get()->speed, 3.0f);
  EXPECT_EQ(worker.m_maxCapacity, 3);
  Buy(ELevelType::Worker_MoveSpeed);
  Buy(ELevelType::Worker_Capacity);
  EXPECT_FLOAT_EQ(worker.m_nav.get()->speed, 3.5f);
  EXPECT_EQ(worker.m_maxCapacity, 4);
  Buy(ELevelType::Worker_Number);
  EXPECT_EQ(Workers().m_workerList.size(), 2u);
}

TEST_F(UpgradeTest, AHiredWorkerFetchesFeedAndFillsARackOnItsOwn) {
  Open();
  Buy(ELevelType::Worker_Number);
  AreaRack& rack = Rack();
  int handedIn = 0;
  int lastMoving = 0;
  // The farmer stands still at his start; only the worker carries.
  for (int frame = 0; frame < 60 * 40 && handedIn < 3; ++frame) {
    Frames(1);
    if (rack.m_movingFeedCount > lastMoving) handedIn += rack.m_movingFeedCount - lastMoving;
    lastMoving = rack.m_movingFeedCount;
  }
  EXPECT_GE(handedIn, 3) << "the worker did not bring a load of feed to the rack";
  EXPECT_TRUE(play_->pile().m_feedList.empty());
  EXPECT_TRUE(play_->walker().WaitUntil([&] { return FarmPlay::EggsInBoxes(rack) > 0; }, 20.0))
      << "the feed the worker brought was not eaten and laid";
}

}  // namespace
}  // namespace farmtest

// The upgrade cards of the real UI scene: a locked card shows its lock (an unaffordable one only
// its cover), a card at its last level has no coin beside "MAX", and the cards follow the purse,
// not whatever item an item event was raised for.
#include <gtest/gtest.h>

#include <string>

#include "data/loader/GameConsts.h"
#include "data/tuning/DataMgr.h"
#include "economy/UIUpgradeBtnBase.h"
#include "game/ui/GameUIFixture.h"
#include "runtime/events/EventCenter.h"
#include "save/GameSaver.h"

namespace uitest {
namespace {

const std::string kWorkers = "UIMgr/OnGame/Upgrade/WorkerPanel/WorkerShow/";
const std::string kChickens = "UIMgr/OnGame/Upgrade/ChickenPanel/";

TEST_F(GameUITest, ALockedCardShowsItsLockAndAnUnaffordableOneOnlyItsCover) {
  LoadGame();
  Enter(EGameState::GamePlaying);
  EventCenter::Dispatch(EventName::ShowUpgradeWorkerUI, true);
  Tap("UIMgr/OnGame/Upgrade/WorkerPanel/WorkerTab");
  ASSERT_EQ(game_->dataMgr()->GetLevel(ELevelType::Worker_Number), 1) << "no worker hired yet";
  EXPECT_TRUE(Shown(kWorkers + "Upgrade_Worker_MoveSpeed/Button/Lock"));
  EXPECT_TRUE(Shown(kWorkers + "Upgrade_Worker_Capacity/Button/Lock"));
  EXPECT_TRUE(Shown(kWorkers + "Upgrade_Worker_Number/Button/Mask")) << "the hire is not affordable";
  EXPECT_FALSE(Shown(kWorkers + "Upgrade_Worker_Number/Button/Lock")) << "but not locked";
}

TEST_F(GameUITest, ACardAtItsLastLevelShowsNoCoin) {
  LoadGame();
  GameSaver::Instance().Record().bag.GetItem(GameConsts::Coin)->Add(100000);
  DataMgr& levels = *game_->dataMgr();
  while (levels.GetLevel(ELevelType::Chicken_Type) < levels.GetMaxLevel(ELevelType::Chicken_Type))
    levels.Upgrade(ELevelType::Chicken_Type);
  Enter(EGameState::GamePlaying);
  EventCenter::Dispatch(EventName::ShowUpgradeChickenUI, true);
  EventCenter::Dispatch(EventName::UpgradeRefreshUI);
  EXPECT_EQ(TextOf(kChickens + "Upgrade_Chicken_Type/Button/Cost"), UIUpgradeBtnBase::kMaxText);
  EXPECT_FALSE(Shown(kChickens + "Upgrade_Chicken_Type/Button/Coin"));
  EXPECT_TRUE(Shown(kChickens + "Upgrade_Chicken_Number/Button/Coin")) << "a card with a price keeps its coin";
}

TEST_F(GameUITest, TheCardsFollowThePurseNotAnotherItemsCount) {
  LoadGame();
  Enter(EGameState::GamePlaying);
  EventCenter::Dispatch(EventName::ShowUpgradeChickenUI, true);
  ASSERT_TRUE(Shown(kChickens + "Upgrade_Chicken_Number/Button/Mask")) << "no coins: covered";
  ObjBag& bag = GameSaver::Instance().Record().bag;
  bag.CreateItem(2019999, 0);
  bag.GetItem(2019999)->Add(1000000);
  EXPECT_TRUE(Shown(kChickens + "Upgrade_Chicken_Number/Button/Mask")) << "another item's count buys nothing";
}

}  // namespace
}  // namespace uitest

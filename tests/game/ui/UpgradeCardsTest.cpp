// The upgrade cards of the real UI scene: a locked card shows its lock (an unaffordable one only
// its cover), a card at its last level has no coin beside "MAX", and the cards follow the purse,
// not whatever item an item event was raised for. A purchase presses and pops its card, with
// sparkles and the purchase sound.
#include <gtest/gtest.h>

#include <string>

#include "data/loader/GameConsts.h"
#include "data/tuning/DataMgr.h"
#include "economy/UIUpgradeBtnBase.h"
#include "feedback/GameSounds.h"
#include "game/ui/GameUIFixture.h"
#include "platform/device/Sound.h"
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

TEST_F(GameUITest, APurchasePressesAndPopsItsCardWithSparklesAndTheSound) {
  LoadGame();
  GameSaver::Instance().Record().bag.GetItem(GameConsts::Coin)->Add(100000);
  Enter(EGameState::GamePlaying);
  EventCenter::Dispatch(EventName::ShowUpgradeChickenUI, true);
  EventCenter::Dispatch(EventName::UpgradeRefreshUI);
  const std::string card = kChickens + "Upgrade_Chicken_Number";
  engine::Transform& cardTra = UI(card)->transform();
  const int sounds = engine::Sound::Get().Count(GameSounds::kPurchase);
  const int level = game_->dataMgr()->GetLevel(ELevelType::Chicken_Number);
  Tap(card + "/Button");
  ASSERT_EQ(game_->dataMgr()->GetLevel(ELevelType::Chicken_Number), level + 1);
  Frames(1);  // the farm's feedback hears the purchase
  EXPECT_EQ(engine::Sound::Get().Count(GameSounds::kPurchase), sounds + 1);

  float smallest = 1.f, largest = 1.f;
  int sparklesSeen = 0;
  for (int frame = 0; frame < 24; ++frame) {
    Frames(1);
    smallest = std::min(smallest, cardTra.localScale().x);
    largest = std::max(largest, cardTra.localScale().x);
    int shown = 0;
    for (int i = 1; i <= 6; ++i) shown += Shown(card + "/Sparkles/Sparkle" + std::to_string(i));
    sparklesSeen = std::max(sparklesSeen, shown);
  }
  EXPECT_LT(smallest, 0.95f) << "the card did not press in";
  EXPECT_GT(largest, 1.05f) << "the card did not pop out";
  EXPECT_EQ(sparklesSeen, 6);
  Frames(30);
  EXPECT_FLOAT_EQ(cardTra.localScale().x, 1.f) << "the card settles at its own size";
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(Shown(card + "/Sparkles/Sparkle" + std::to_string(i)));

  // A panel closed in the middle of a pop: shown again, the card is still and its sparkles gone.
  Tap(card + "/Button");
  Frames(2);
  EventCenter::Dispatch(EventName::ShowUpgradeChickenUI, false);
  Frames(1);
  EventCenter::Dispatch(EventName::ShowUpgradeChickenUI, true);
  EXPECT_FLOAT_EQ(cardTra.localScale().x, 1.f);
  EXPECT_FALSE(Shown(card + "/Sparkles/Sparkle1"));

  // A press that buys nothing (no coins left for the next level) leaves the card still.
  ObjItem& purse = *GameSaver::Instance().Record().bag.GetItem(GameConsts::Coin);
  purse.Reduce(purse.count);
  EventCenter::Dispatch(EventName::UpgradeRefreshUI);
  UIUpgradeBtnBase* button = UI<UIUpgradeBtnBase>(card);
  ASSERT_NE(button, nullptr);
  button->OnClickUpgrade();
  Frames(3);
  EXPECT_FLOAT_EQ(cardTra.localScale().x, 1.f);
  EXPECT_FALSE(Shown(card + "/Sparkles/Sparkle1"));
}

}  // namespace
}  // namespace uitest

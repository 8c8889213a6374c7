// The first loop of Farm_01 played with the stick: feed from the machine to the rack, eggs into
// boxes, boxes to the truck, coins from the ground into the purse.
#include <gtest/gtest.h>

#include "farm/rack/ChickenBase.h"
#include "game/farm/integration/FarmPlay.h"
#include "game/farm/integration/FarmSceneFixture.h"
#include "goods/EggMoney.h"
#include "platform/scene/SceneManager.h"

namespace farmtest {
namespace {

class FirstSaleTest : public FarmSceneTest {};

TEST_F(FirstSaleTest, FeedBecomesEggsInBoxesThatSellForExactlyTheirPrices) {
  GameMgr* game = LoadFarm("Farm_01");
  ASSERT_NE(game, nullptr);
  FarmPlay play(world(), *game);
  AreaPick& machine = *play.areas().m_areaPickList.at(0).get();
  AreaRack& rack = *play.areas().m_ctrlList.at(0).get()->m_areaRackList.at(0).get();
  AreaTruck& truck = *play.areas().m_areaTruckList.at(0).get();
  ASSERT_TRUE(machine.IsUnlock() && rack.IsUnlock() && truck.IsUnlock());
  EXPECT_EQ(play.Coins(), 0);

  // Feed made by the machine lands on the farmer's pile.
  ASSERT_TRUE(play.FetchFeed(machine, 3));
  EXPECT_EQ(play.pile().m_feedList.size(), 3u);

  // Carried to the rack: the chickens eat it and lay; the eggs roll into a box.
  ASSERT_TRUE(play.DeliverFeed(rack));
  const int chickens = static_cast<int>(rack.m_chickenList.size());
  ASSERT_GT(chickens, 0);
  ASSERT_TRUE(play.walker().WaitUntil([&] { return rack.m_isEat; }, 5.0)) << "the rack never started eating";
  ASSERT_TRUE(play.TakeBoxes(rack, 3 * chickens)) << "three sacks did not become " << 3 * chickens << " eggs in boxes";
  EXPECT_EQ(play.CarriedEggs(), 3 * chickens);
  const int value = play.CarriedEggValue();
  EXPECT_GT(value, 0);

  // Sold at the truck: one coin per egg is thrown, and walking over them fills the purse by exactly
  // the eggs' prices.
  ASSERT_TRUE(play.SellBoxes(truck));
  ASSERT_TRUE(play.walker().WaitUntil([&] {
    int lying = 0;
    for (EggMoney* coin : engine::SceneManager::Get().FindObjectsOfType<EggMoney>())
      if (coin->gameObject().activeInHierarchy()) ++lying;
    return lying == 3 * chickens;
  }, 5.0)) << "the truck did not throw one coin per egg";
  play.walker().Wait(2.0);
  EXPECT_EQ(play.Coins(), 0) << "coins are credited when collected, not when thrown";
  ASSERT_TRUE(play.CollectCoins());
  play.walker().Wait(1.5);
  EXPECT_EQ(play.Coins(), value);
}

}  // namespace
}  // namespace farmtest

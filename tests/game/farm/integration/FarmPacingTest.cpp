// How the farms play with the stick: every farm of the level table makes a sale on a short scripted
// walk, and Farm_01's first minute leads from the first feed to the first sale, with the first
// unlock bought within about a minute and a half.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "data/loader/DICT_LEVEL.h"
#include "game/farm/integration/FarmPlay.h"
#include "game/farm/integration/FarmSceneFixture.h"

namespace farmtest {
namespace {

class FarmPacingTest : public FarmSceneTest {
 protected:
  // One errand round: feed from the first machine into the first rack, its boxes to the first truck,
  // the coins into the purse. Answers the coins the round earned.
  int PlayRound(FarmPlay& play, int sacks) {
    AreaPick& machine = *play.areas().m_areaPickList.at(0).get();
    AreaRack& rack = *play.areas().m_ctrlList.at(0).get()->m_areaRackList.at(0).get();
    AreaTruck& truck = *play.areas().m_areaTruckList.at(0).get();
    const int before = play.Coins();
    EXPECT_TRUE(play.FetchFeed(machine, sacks));
    EXPECT_TRUE(play.DeliverFeed(rack));
    EXPECT_TRUE(play.TakeBoxes(rack, sacks * static_cast<int>(rack.m_chickenList.size())));
    const int value = play.CarriedEggValue();
    EXPECT_TRUE(play.SellBoxes(truck));
    play.walker().Wait(1.5);  // the coins fly out and land
    EXPECT_TRUE(play.CollectCoins());
    play.walker().Wait(1.0);
    EXPECT_EQ(play.Coins() - before, value) << "the purse grows by exactly the eggs' prices";
    return play.Coins() - before;
  }
};

TEST_F(FarmPacingTest, EveryFarmOfTheLevelTableMakesASaleOnAShortWalk) {
  std::set<std::string> scenes;
  for (const auto& [id, level] : DICT_LEVEL::Para())
    if (level && level->SCENE) scenes.insert(*level->SCENE);
  ASSERT_EQ(scenes.size(), 3u);
  for (const std::string& name : scenes) {
    SCOPED_TRACE(name);
    GameMgr* game = LoadFarm(name);
    ASSERT_NE(game, nullptr);
    FarmPlay play(world(), *game);
    EXPECT_GT(PlayRound(play, 2), 0);
    Restart();
  }
}

TEST_F(FarmPacingTest, FarmOnesFirstSaleComesWithinAMinuteAndItsFirstUnlockWithinAMinuteAndAHalf) {
  GameMgr* game = LoadFarm("Farm_01");
  ASSERT_NE(game, nullptr);
  FarmPlay play(world(), *game);
  const double start = world().gameTime;
  const int firstRound = PlayRound(play, 5);
  ASSERT_GT(firstRound, 0);
  const double firstSale = world().gameTime - start;
  EXPECT_LT(firstSale, 60.0);

  // The cheapest area still locked is the first thing to buy.
  AreaUnlockBase* cheapest = nullptr;
  for (AreaUnlockBase* area : game->gameObject().GetComponentsInChildren<AreaUnlockBase>(true))
    if (!area->IsUnlock() && (!cheapest || area->m_unlockPrice < cheapest->m_unlockPrice)) cheapest = area;
  ASSERT_NE(cheapest, nullptr);
  // Then as many sacks as the rest of its price needs, as a player counts them.
  const int perSack = firstRound / 5;
  while (play.Coins() < cheapest->m_unlockPrice && world().gameTime - start < 120.0) {
    const int missing = cheapest->m_unlockPrice - play.Coins();
    PlayRound(play, std::min(5, (missing + perSack - 1) / perSack));
  }
  TriggerCallBack* plate = nullptr;
  if (auto* rack = dynamic_cast<AreaRack*>(cheapest)) plate = rack->m_unlockTCB.get();
  ASSERT_NE(plate, nullptr) << "the first unlock of Farm_01 is meant to be its group's second rack";
  ASSERT_TRUE(play.StandOnPlate(*cheapest, *plate));
  EXPECT_TRUE(cheapest->IsUnlock());
  const double firstUnlock = world().gameTime - start;
  EXPECT_LT(firstUnlock, 95.0);
  EXPECT_GT(firstUnlock, firstSale);
  RecordProperty("first_sale_seconds", std::to_string(firstSale));
  RecordProperty("first_unlock_seconds", std::to_string(firstUnlock));
  std::printf("Farm_01: first sale after %.1f s, first unlock after %.1f s\n", firstSale, firstUnlock);
}

TEST_F(FarmPacingTest, EachFarmOfTheLevelTableHasMoreToOpenAndCostsMoreThanTheOneBefore) {
  std::map<int, std::string> byIndex;
  for (const auto& [id, level] : DICT_LEVEL::Para())
    if (level && level->SCENE) byIndex[level->INDEX] = *level->SCENE;
  ASSERT_EQ(byIndex.size(), 3u);
  int lastAreas = 0;
  long lastPrice = 0;
  for (const auto& [index, name] : byIndex) {
    GameMgr* game = LoadFarm(name);
    ASSERT_NE(game, nullptr);
    int locked = 0;
    long price = 0;
    for (AreaUnlockBase* area : game->gameObject().GetComponentsInChildren<AreaUnlockBase>(true))
      if (!area->IsUnlock()) ++locked, price += area->m_unlockPrice;
    EXPECT_GT(locked, lastAreas) << name;
    EXPECT_GT(price, lastPrice) << name;
    lastAreas = locked;
    lastPrice = price;
    Restart();
  }
}

TEST_F(FarmPacingTest, NoTwoAreasOfAllTheFarmsShareAnUnlockId) {
  // The saved keys carry only the id, and every farm saves into the same store.
  std::map<int, std::string> owners;
  for (const char* name : {"Farm_01", "Farm_02", "Farm_03"}) {
    GameMgr* game = LoadFarm(name);
    ASSERT_NE(game, nullptr);
    for (AreaUnlockBase* area : game->gameObject().GetComponentsInChildren<AreaUnlockBase>(true)) {
      auto [it, fresh] = owners.emplace(area->m_unlockID, std::string(name) + "/" + area->gameObject().name());
      EXPECT_TRUE(fresh) << "unlock id " << area->m_unlockID << " of " << name << "/" << area->gameObject().name()
                         << " is also used by " << it->second;
    }
    Restart();
  }
}

}  // namespace
}  // namespace farmtest

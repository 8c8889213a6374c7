// A focus loss on Farm_01 saves what a player built: unlocked areas, a price paid in part, upgrade
// levels and the purse. The next run of the game on the same data folder loads the farm as it was.
#include <gtest/gtest.h>

#include "data/tuning/DataMgr.h"
#include "game/farm/integration/FarmPlay.h"
#include "game/farm/integration/FarmSceneFixture.h"
#include "platform/view/WorldText.h"

namespace farmtest {
namespace {

class SaveRestoreTest : public FarmSceneTest {};

TEST_F(SaveRestoreTest, AFocusLossSavesTheFarmAndTheNextRunRestoresIt) {
  GameMgr* game = LoadFarm("Farm_01");
  ASSERT_NE(game, nullptr);
  {
    // Holds references to this world and its GameMgr, so the enclosing block ends its life before
    // Restart replaces the world.
    FarmPlay play(world(), *game);
    AreaRack& rack = *play.areas().m_ctrlList.at(0).get()->m_areaRackList.at(1).get();
    AreaPick& machine = *play.areas().m_areaPickList.at(1).get();
    game->goldMgr()->AddGold(EGoldType::Coin, 2000);
    ASSERT_TRUE(play.StandOnPlate(rack, *rack.m_unlockTCB.get()));
    ASSERT_TRUE(rack.IsUnlock());
    // Half of the machine's price, then off its plate.
    ASSERT_TRUE(play.GoTo(FarmPlay::Ground(machine.m_unlockTCB.get()->transform()), 0.3f));
    // The wait ends at or below half the price, not exactly on it, since payment moves in steps.
    ASSERT_TRUE(play.walker().WaitUntil([&] { return machine.m_nowRemainPrice <= machine.m_unlockPrice / 2; }, 5.0));
    play.walker().WalkTo(FarmPlay::Ground(machine.m_unlockTCB.get()->transform()) + engine::Vec3(2.5f, 0.f, 0.f));
    ASSERT_FALSE(machine.IsUnlock());
    game->dataMgr()->Upgrade(ELevelType::Player_Capacity);
    game->dataMgr()->Upgrade(ELevelType::Chicken_Number);
  }
  AreaMgr& areas = *game->areaMgr();
  // Read only now that he is off the plate: payment runs on past the halfway mark while he walks
  // away, so the amount left can't be worked out from the price.
  const int remaining = areas.m_areaPickList.at(1).get()->m_nowRemainPrice;
  const int coins = game->goldMgr()->GetGold(EGoldType::Coin);
  ASSERT_GT(remaining, 0);
  LoseFocus();

  Restart();
  // Restart destroyed the first world, so every object is fetched anew here and `areas` must not
  // be used any more. Only the plain numbers `remaining` and `coins` carry over for comparison.
  game = LoadFarm("Farm_01");
  ASSERT_NE(game, nullptr);
  AreaMgr& again = *game->areaMgr();
  EXPECT_TRUE(again.m_ctrlList.at(0).get()->m_areaRackList.at(1).get()->IsUnlock());
  // Nobody paid for this rack, so the restore must leave it locked.
  EXPECT_FALSE(again.m_ctrlList.at(0).get()->m_areaRackList.at(2).get()->IsUnlock());
  AreaPick& machine = *again.m_areaPickList.at(1).get();
  EXPECT_FALSE(machine.IsUnlock());
  EXPECT_EQ(machine.m_nowRemainPrice, remaining);
  EXPECT_EQ(machine.m_remainPriceTx.get()->text(), std::to_string(remaining));
  // Levels start at 1: the two bought once come back as 2, and the untouched worker level stays 1.
  EXPECT_EQ(game->dataMgr()->GetLevel(ELevelType::Player_Capacity), 2);
  EXPECT_EQ(game->dataMgr()->GetLevel(ELevelType::Chicken_Number), 2);
  EXPECT_EQ(game->dataMgr()->GetLevel(ELevelType::Worker_Number), 1);
  // The restored levels must also reach the objects they tune: capacity level 2 carries 7, and
  // chicken level 2 puts 3 in the rack.
  EXPECT_EQ(game->playerMgr()->player()->playerPick()->m_maxPickCount, 7);
  EXPECT_EQ(again.m_ctrlList.at(0).get()->m_areaRackList.at(0).get()->m_chickenList.size(), 3u);
  EXPECT_EQ(game->goldMgr()->GetGold(EGoldType::Coin), coins);
}

TEST_F(SaveRestoreTest, WithoutAFocusLossTheNextRunStartsFresh) {
  GameMgr* game = LoadFarm("Farm_01");
  ASSERT_NE(game, nullptr);
  game->goldMgr()->AddGold(EGoldType::Coin, 2000);
  game->dataMgr()->Upgrade(ELevelType::Player_Capacity);
  // No LoseFocus comes before this, so the coins and the upgrade exist only in the old world and
  // the checks below expect starting values.
  Restart();
  game = LoadFarm("Farm_01");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->dataMgr()->GetLevel(ELevelType::Player_Capacity), 1);
  EXPECT_EQ(game->goldMgr()->GetGold(EGoldType::Coin), 0);
}

}  // namespace
}  // namespace farmtest

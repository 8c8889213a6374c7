// The farmer walks into an upgrade station's zone on Farm_01 and its panel opens; a tap on an
// affordable button buys the level; walking out closes the panel. The worker panel keeps the tab
// chosen last.
#include <gtest/gtest.h>

#include <memory>

#include "data/tuning/DataMgr.h"
#include "farm/areas/AreaMgr.h"
#include "farm/areas/AreaUpgrade.h"
#include "farm/areas/AreaUpgrade_Unlock.h"
#include "game/farm/integration/FarmPlay.h"
#include "game/ui/GameUIFixture.h"
#include "runtime/events/EventCenter.h"
#include "support/StickWalker.h"

namespace uitest {
namespace {

const char* kChickenPanel = "UIMgr/OnGame/Upgrade/ChickenPanel";
const char* kWorkerPanel = "UIMgr/OnGame/Upgrade/WorkerPanel";
// Open ground beside both stations, towards the fence behind them.
const engine::Vec3 kAside{0.f, 0.f, -3.f};

class UpgradeStationTest : public GameUITest {
 protected:
  void Open() {
    LoadGame();
    Enter(EGameState::GamePlaying);  // the preparation panel's buttons off the screen
    play_ = std::make_unique<farmtest::FarmPlay>(world(), *game_);
    game_->goldMgr()->AddGold(EGoldType::Coin, 5000);
    // The finger steers above the panels, which cover the bottom of the screen once open.
    walker_ = std::make_unique<farmtest::StickWalker>(world(), play_->farmer().transform(), engine::Vec2{540.f, 1150.f});
  }
  // Pays the station's plate, steps off, and walks into its zone.
  void WalkIn(AreaUpgrade_Unlock& station) {
    ASSERT_TRUE(play_->StandOnPlate(station, *station.m_unlockTCB.get()));
    ASSERT_TRUE(station.IsUnlock());
    const engine::Vec3 zone = farmtest::FarmPlay::Ground(station.m_showUpgradeTCB.get()->transform());
    ASSERT_TRUE(walker_->WalkTo(zone + kAside));
    ASSERT_FALSE(Shown(kChickenPanel) || Shown(kWorkerPanel)) << "off the station the panel is closed";
    ASSERT_TRUE(walker_->WalkTo(zone, 0.3f));
  }
  void WalkOut(AreaUpgrade_Unlock& station) {
    const engine::Vec3 zone = farmtest::FarmPlay::Ground(station.m_showUpgradeTCB.get()->transform());
    ASSERT_TRUE(walker_->WalkTo(zone + kAside));
  }
  AreaUpgrade_Unlock& Station(bool chicken) {
    AreaUpgrade* upgrades = game_->areaMgr()->m_areaUpgrade.get();
    return *(chicken ? upgrades->m_chickenUpgrade : upgrades->m_workerUpgrade).get();
  }
  int Level(ELevelType type) { return game_->dataMgr()->GetLevel(type); }

  std::unique_ptr<farmtest::FarmPlay> play_;
  std::unique_ptr<farmtest::StickWalker> walker_;
};

TEST_F(UpgradeStationTest, TheChickenStationsZoneOpensThePanelWhereATapBuysALevel) {
  Open();
  AreaUpgrade_Unlock& station = Station(true);
  EXPECT_FALSE(Shown(kChickenPanel));
  WalkIn(station);
  ASSERT_TRUE(Shown(kChickenPanel));
  EXPECT_FALSE(Shown(kWorkerPanel));

  const std::string button = std::string(kChickenPanel) + "/Upgrade_Chicken_Number/Button";
  const int cost = game_->dataMgr()->GetCost(ELevelType::Chicken_Number);
  const int coins = Coins();
  EXPECT_EQ(TextOf(button + "/Level"), "1");
  EXPECT_EQ(TextOf(button + "/Cost"), std::to_string(cost));
  Tap(button);
  EXPECT_EQ(Level(ELevelType::Chicken_Number), 2);
  EXPECT_EQ(Coins(), coins - cost);
  EXPECT_EQ(TextOf(button + "/Level"), "2") << "the purchase redraws the button";

  WalkOut(station);
  EXPECT_FALSE(Shown(kChickenPanel));
}

TEST_F(UpgradeStationTest, TheWorkerStationOpensOnTheFarmerTabAndKeepsTheTabChosenLast) {
  Open();
  AreaUpgrade_Unlock& station = Station(false);
  WalkIn(station);
  ASSERT_TRUE(Shown(kWorkerPanel));
  EXPECT_TRUE(Shown(std::string(kWorkerPanel) + "/PlayerShow"));
  EXPECT_FALSE(Shown(std::string(kWorkerPanel) + "/WorkerShow"));

  Tap(std::string(kWorkerPanel) + "/PlayerShow/Upgrade_Player_MoveSpeed/Button");
  EXPECT_EQ(Level(ELevelType::Player_MoveSpeed), 2);

  Tap(std::string(kWorkerPanel) + "/WorkerTab");
  EXPECT_TRUE(Shown(std::string(kWorkerPanel) + "/WorkerShow"));
  EXPECT_FALSE(Shown(std::string(kWorkerPanel) + "/PlayerShow"));
  EXPECT_TRUE(Shown(std::string(kWorkerPanel) + "/PlayerTab/NoSelect"));
  EXPECT_FALSE(Shown(std::string(kWorkerPanel) + "/WorkerTab/NoSelect"));
  // Before the first hire the workers' speed cannot be bought; the hire opens it.
  const std::string speed = std::string(kWorkerPanel) + "/WorkerShow/Upgrade_Worker_MoveSpeed/Button";
  EXPECT_TRUE(Shown(speed + "/Mask"));
  Tap(std::string(kWorkerPanel) + "/WorkerShow/Upgrade_Worker_Number/Button");
  EXPECT_EQ(Level(ELevelType::Worker_Number), 2);
  EXPECT_FALSE(Shown(speed + "/Mask"));

  WalkOut(station);
  EXPECT_FALSE(Shown(kWorkerPanel));
  EventCenter::Dispatch(EventName::ShowUpgradeWorkerUI, true);
  EXPECT_TRUE(Shown(std::string(kWorkerPanel) + "/WorkerShow")) << "the workers tab stays selected";
}

}  // namespace
}  // namespace uitest

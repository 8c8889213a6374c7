// One upgrade button: what it shows and whether it can be pressed, as the purse and the levels
// change; and the worker panel's first hire, which opens the workers' other upgrades.
#include <gtest/gtest.h>

#include "economy/UIUpgrade_Worker.h"
#include "game/ui/UpgradeButtonFixture.h"
#include "runtime/events/EventCenter.h"

namespace uitest {
namespace {

// Checks how purse and levels decide what an upgrade button draws and whether a tap buys. Tests
// set up the purse and levels first, then build the button and call Init and OnShow; later coin
// changes must redraw it without a further call. Each StateCase row holds one such setup and its
// expected look, whose clickable flag also predicts the result of the tap. The worker tests put
// the same buttons under a real panel, which initialises them itself.
struct StateCase {
  const char* label;
  ELevelType type;
  int coins;
  int levelsBought;  // bought before the button is shown
  bool locked;
  ButtonLook look;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.label; }

class ButtonStateTest : public UpgradeButtonTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ButtonStateTest, ShowsLevelPriceAndWhetherItCanBeBought) {
  const StateCase& c = GetParam();
  Open();
  Purse().count = 1000;
  for (int i = 0; i < c.levelsBought; ++i) game->dataMgr()->Upgrade(c.type);
  // The purse is ample while the earlier levels are bought and is set to the case's amount only
  // afterwards, so their prices cannot shift the result.
  Purse().count = c.coins;
  UIUpgradeBtnBase* button = AddButton(c.type);
  button->Init();
  // Locked between Init and OnShow, so the first drawing already has to respect the lock.
  if (c.locked) button->SetUnlockState(false);
  button->OnShow();
  ExpectLook(*button, c.look, c.label);

  // A tap buys exactly when the button is clickable.
  const int before = Level(c.type);
  Tap(*button);
  // With 30 coins at a price of 30 the level goes from 1 to 2; with 29 it stays at 1.
  EXPECT_EQ(Level(c.type), c.look.clickable ? before + 1 : before) << c.label;
}

// 30 and 29 coins test both sides of the price, which is inclusive. Two levels bought reach the
// end of a three-level list, while one is enough for Chicken_Type. The locked row has 1000 coins
// against a price of 14, so only the lock can cover it.
INSTANTIATE_TEST_SUITE_P(
    States, ButtonStateTest,
    ::testing::Values(StateCase{"affordable", ELevelType::Chicken_Number, 30, 0, false, {true, false, "1", "30"}},
                      StateCase{"covered", ELevelType::Chicken_Number, 29, 0, false, {false, true, "1", "30"}},
                      StateCase{"second level", ELevelType::Chicken_Number, 45, 1, false, {true, false, "2", "40"}},
                      StateCase{"MAX", ELevelType::Chicken_Number, 1000, 2, false, {false, false, "3", "MAX"}},
                      StateCase{"MAX of a two-level type", ELevelType::Chicken_Type, 1000, 1, false,
                                {false, false, "2", "MAX"}},
                      StateCase{"locked though affordable", ELevelType::Worker_Capacity, 1000, 0, true,
                                {false, true, "1", "14"}}),
    [](const auto& info) {
      std::string name;
      for (const char* p = info.param.label; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST_F(UpgradeButtonTest, FollowsTheBalanceBothWays) {
  Open();
  Purse().count = 25;
  UIUpgradeBtnBase* button = AddButton(ELevelType::Chicken_Number);
  button->Init();
  button->OnShow();
  EXPECT_TRUE(Look(*button).covered);

  // No frame runs between the change and the checks, so the button must react within the call that
  // changes the purse.
  Purse().Add(5);  // 30: exactly the price
  EXPECT_TRUE(Look(*button).clickable) << "coins coming in enable it at once";
  EXPECT_FALSE(Look(*button).covered);

  Purse().Reduce(1);
  EXPECT_FALSE(Look(*button).clickable) << "coins going out disable it at once";
  EXPECT_TRUE(Look(*button).covered);
  const int level = Level(ELevelType::Chicken_Number);
  Tap(*button);
  EXPECT_EQ(Level(ELevelType::Chicken_Number), level) << "a covered button buys nothing";
  EXPECT_EQ(Purse().count, 29);
}

TEST_F(UpgradeButtonTest, APurchaseRedrawsEveryButtonInTheSameRefresh) {
  Open();
  Purse().count = 40;
  // The faces are 200 wide and centred at -250 and 250, so they span -350 to -150 and 150 to 350.
  // A tap on one cannot hit the other.
  UIUpgradeBtnBase* number = AddButton(ELevelType::Chicken_Number, -250.f);
  UIUpgradeBtnBase* time = AddButton(ELevelType::Chicken_CreateEggTime, 250.f);
  for (UIUpgradeBtnBase* b : {number, time}) {
    b->Init();
    b->OnShow();
  }
  ExpectLook(*time, {true, false, "1", "10"}, "before");

  // Pays 30 of the 40 coins. The 10 left no longer reach this button's next price of 40 but
  // exactly meet the other's price of 10.
  Tap(*number);
  EXPECT_EQ(Purse().count, 10);
  ExpectLook(*number, {false, true, "2", "40"}, "the bought button");
  ExpectLook(*time, {true, false, "1", "10"}, "the other button, still covered by 10");

  Tap(*time);
  EXPECT_EQ(Purse().count, 0);
  ExpectLook(*time, {false, true, "2", "20"}, "after the second purchase");
}

TEST_F(UpgradeButtonTest, AtTheLastLevelItStopsListeningToCoins) {
  Open();
  Purse().count = 1000;
  UIUpgradeBtnBase* button = AddButton(ELevelType::Chicken_Type);
  button->Init();
  button->OnShow();
  // Buys the second and last level for 70, so the coin changes that follow meet a button with
  // nothing left to sell.
  Tap(*button);
  ExpectLook(*button, {false, false, "2", "MAX"}, "at the last level");
  Purse().Add(100000);
  Purse().Reduce(10);
  EventCenter::Dispatch(EventName::UpgradeRefreshUI);
  ExpectLook(*button, {false, false, "2", "MAX"}, "after coin events and a refresh");
}

// The worker panel built the way the HUD holds it: workers tab contents with the three worker
// buttons, farmer tab contents with the farmer's two, and the two tab headers.
class WorkerPanelTest : public UpgradeButtonTest {
 protected:
  void Build() {
    // A test may have opened the farm already in order to buy levels first. Opening it again would
    // replace the game those levels were bought in.
    if (!game) Open();
    engine::GameObject* object = Widget("WorkerPanel", canvas, {1000.f, 600.f});
    panel = object->AddComponent<UIUpgrade_Worker>();
    engine::GameObject* workers = Widget("WorkerShow", object, {1000.f, 400.f});
    engine::GameObject* farmer = Widget("PlayerShow", object, {1000.f, 400.f});
    panel->m_workerShowObj = workers;
    panel->m_playerShowObj = farmer;
    panel->m_workerNoSelectObj = Widget("WorkerNoSelect", object, {10.f, 10.f});
    panel->m_playerNoSelectObj = Widget("PlayerNoSelect", object, {10.f, 10.f});
    hire = AddButton(ELevelType::Worker_Number, -300.f, workers);
    speed = AddButton(ELevelType::Worker_MoveSpeed, 0.f, workers);
    load = AddButton(ELevelType::Worker_Capacity, 300.f, workers);
    farmerSpeed = AddButton(ELevelType::Player_MoveSpeed, -150.f, farmer);
    // Comes last, because the panel sets up the buttons it finds under its two tab contents. The
    // tests never call Init on them.
    panel->Init();
  }

  UIUpgrade_Worker* panel = nullptr;
  UIUpgradeBtnBase* hire = nullptr;
  UIUpgradeBtnBase* speed = nullptr;
  UIUpgradeBtnBase* load = nullptr;
  UIUpgradeBtnBase* farmerSpeed = nullptr;
};

TEST_F(WorkerPanelTest, BeforeTheFirstHireTheOtherWorkerUpgradesAreLockedAndTheHireOpensThem) {
  Purse().count = 1000;
  Build();
  // False selects the workers tab. The panel starts on the farmer tab, where the worker buttons
  // are inactive and could not be tapped.
  panel->SetPlayerOrWorkerShow(false);
  panel->OnShow();
  ExpectLook(*hire, {true, false, "1", "12"}, "the hire button");
  ExpectLook(*speed, {false, true, "1", "13"}, "worker speed before the first hire");
  ExpectLook(*load, {false, true, "1", "14"}, "worker load before the first hire");
  ExpectLook(*farmerSpeed, {true, false, "1", "15"}, "the farmer's buttons are not locked");
  // Any coin change makes the buttons check the price again, and the lock must outlast that check
  // even with 1001 coins.
  Purse().Add(1);
  EXPECT_TRUE(Look(*speed).covered) << "coins never open a locked button";

  // Costs 12 and leaves 989 coins, so both other worker buttons are affordable and only the lock
  // was holding them back.
  Tap(*hire);
  EXPECT_EQ(Level(ELevelType::Worker_Number), 2);
  ExpectLook(*speed, {true, false, "1", "13"}, "worker speed after the first hire");
  ExpectLook(*load, {true, false, "1", "14"}, "worker load after the first hire");
  // Shows that the opened button really buys, not just that its cover is gone.
  Tap(*speed);
  EXPECT_EQ(Level(ELevelType::Worker_MoveSpeed), 2);
}

TEST_F(WorkerPanelTest, AfterTheFirstHireNothingIsLocked) {
  Open();
  Purse().count = 1000;
  // Bought before the panel is built, so the panel's Init already sees level 2 and has no reason
  // to lock anything.
  game->dataMgr()->Upgrade(ELevelType::Worker_Number);
  Build();
  panel->SetPlayerOrWorkerShow(false);
  panel->OnShow();
  ExpectLook(*speed, {true, false, "1", "13"}, "worker speed");
  EXPECT_FALSE(hire->UnlockCallBack) << "no unlock waits on the hire button";
}

TEST_F(WorkerPanelTest, TheFarmerTabIsSelectedFirst) {
  Build();
  // Checked straight after Build, with no tab chosen by the test. The NoSelect objects work in
  // reverse to the contents: the one that shows belongs to the tab that is not selected.
  EXPECT_FALSE(panel->m_workerShowObj.get()->activeSelf());
  EXPECT_TRUE(panel->m_playerShowObj.get()->activeSelf());
  EXPECT_TRUE(panel->m_workerNoSelectObj.get()->activeSelf()) << "the workers header looks unselected";
  EXPECT_FALSE(panel->m_playerNoSelectObj.get()->activeSelf());
}

}  // namespace
}  // namespace uitest

// Unlocking an area by paying from the purse, its appearances and its saved state, through an
// upgrade station (the plainest unlockable area).
#include <gtest/gtest.h>

#include <vector>

#include "farm/areas/AreaUpgrade_Unlock.h"
#include "game/farm/areas/AreaFixture.h"
#include "platform/loop/Application.h"
#include "runtime/events/EventCenter.h"

namespace {

class AreaUnlockTest : public farmtest::AreaFixture {
 protected:
  AreaUpgrade_Unlock* MakeStation(std::int32_t id, std::int32_t price, bool initUnlock = false) {
    return MakeArea<AreaUpgrade_Unlock>("Station", id, price, initUnlock);
  }
};

struct PayCase {
  std::int32_t price;
  float payTime;
  int targetFrameRate;  // -1: none set, the fixed step counts
  std::int32_t step;
  int framesToUnlock;
};

// The step comes from the nominal frame time, whatever the frame running at load lasted: here the
// last frame before start-up took a third of a second, which would make the step ten times larger.
TEST_F(AreaUnlockTest, PayingTakesThePayTimeAtTheNominalFrameRateAndUnlocksOnTheLastCoin) {
  const std::vector<PayCase> cases = {
      {100, 3.f, -1, 1, 100},
      {10000, 3.f, 60, 55, 182},
      {10000, 3.f, 30, 111, 91},
      {100, 0.f, 60, 1, 100},
  };
  std::int32_t id = 1;
  for (const PayCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "price " << c.price << ", pay time " << c.payTime << ", fps " << c.targetFrameRate);
    engine::Application::setTargetFrameRate(c.targetFrameRate);
    world().Step(1.f / 3.f);
    AreaUpgrade_Unlock* area = MakeStation(id++, c.price);
    area->Init();
    ASSERT_FALSE(area->IsUnlock());
    EXPECT_EQ(area->m_singleUnlockPay, c.step);
    EXPECT_EQ(area->m_remainPriceTx->text(), std::to_string(c.price));

    SetPurse(20000);
    area->SetUnlockPay(true);
    Frames(c.framesToUnlock - 1);
    const std::int32_t left = c.price - c.step * (c.framesToUnlock - 1);
    EXPECT_FALSE(area->IsUnlock());
    EXPECT_EQ(area->m_nowRemainPrice, left);
    EXPECT_EQ(area->m_remainPriceTx->text(), std::to_string(left));
    EXPECT_EQ(Purse(), 20000 - (c.price - left));

    Frames(1);
    EXPECT_TRUE(area->IsUnlock());
    EXPECT_EQ(area->m_nowRemainPrice, 0);
    EXPECT_FALSE(area->m_isPay);
    EXPECT_EQ(Purse(), 20000 - c.price);
    engine::GameObject::DestroyImmediate(&area->gameObject());
  }
}

TEST_F(AreaUnlockTest, AnEmptiedPurseStopsPayingUntilTheFarmerStepsOnAgain) {
  AreaUpgrade_Unlock* area = MakeStation(3, 10000);
  area->Init();
  ASSERT_EQ(area->m_singleUnlockPay, 55);
  area->m_nowRemainPrice = 1000;
  SetPurse(30);
  area->SetUnlockPay(true);
  Frames(1);
  EXPECT_EQ(area->m_nowRemainPrice, 970);
  EXPECT_EQ(Purse(), 0);
  EXPECT_FALSE(area->m_isPay);

  SetPurse(500);  // coins arrive while he stands there
  Frames(5);
  EXPECT_EQ(area->m_nowRemainPrice, 970);
  EXPECT_EQ(Purse(), 500);

  area->SetUnlockPay(false);
  area->SetUnlockPay(true);
  Frames(2);
  EXPECT_EQ(area->m_nowRemainPrice, 860);
  EXPECT_EQ(Purse(), 390);
}

TEST_F(AreaUnlockTest, TheLastFramePaysOnlyWhatIsLeftAndTheAppearanceChanges) {
  AreaUpgrade_Unlock* area = MakeStation(4, 10000);
  area->Init();
  EXPECT_TRUE(area->m_lockObj->activeSelf());
  EXPECT_FALSE(area->m_unlockObj->activeSelf());
  EXPECT_TRUE(area->m_remainPriceTx->enabled());
  area->m_nowRemainPrice = 20;
  SetPurse(30);
  area->SetUnlockPay(true);
  Frames(1);
  EXPECT_TRUE(area->IsUnlock());
  EXPECT_EQ(Purse(), 10);
  EXPECT_FALSE(area->m_lockObj->activeSelf());
  EXPECT_TRUE(area->m_unlockObj->activeSelf());
  EXPECT_FALSE(area->m_remainPriceTx->enabled());
  EXPECT_EQ(area->m_unlockFx->playCount(), 1);
  Frames(3);
  EXPECT_EQ(Purse(), 10);
}

TEST_F(AreaUnlockTest, ANewGameWritesTheEditorStateAndAnUnlockedAreaOwesNothing) {
  AreaUpgrade_Unlock* locked = MakeStation(5, 300);
  AreaUpgrade_Unlock* open = MakeStation(6, 400, true);
  locked->Init();
  open->Init();
  EXPECT_EQ(locked->m_nowRemainPrice, 300);
  EXPECT_EQ(open->m_nowRemainPrice, 0);
  EXPECT_TRUE(open->m_unlockObj->activeSelf());
  EXPECT_FALSE(open->m_lockObj->activeSelf());

  SaveMgr& store = *root->saveMgr();
  store.m_isFirstGame = false;  // reads are off in a first game
  EXPECT_EQ(store.SetLoad<bool>("5,UnlockState"), false);
  EXPECT_EQ(store.SetLoad<std::int32_t>("5,UnlockRemainPrice"), 300);
  EXPECT_EQ(store.SetLoad<bool>("6,UnlockState"), true);
  EXPECT_EQ(store.SetLoad<std::int32_t>("6,UnlockRemainPrice"), 400);
}

// A negative remaining price is never written by the game (the area would open for nothing): it
// is damage, logged, the full price stands and the entry is written again at once.
TEST_F(AreaUnlockTest, ANegativeStoredRemainingPriceIsRefusedAndMended) {
  MakeStation(11, 800)->Init();
  Restart();
  SaveMgr& store = *root->saveMgr();
  store.SetSave("11,UnlockRemainPrice", -50);
  store.Flush();
  AreaUpgrade_Unlock* area = MakeStation(11, 800);
  farmtest::LogCapture log;
  area->Init();
  EXPECT_FALSE(area->IsUnlock());
  EXPECT_EQ(area->m_nowRemainPrice, 800);
  EXPECT_TRUE(log.Contains("[AreaUnlock] stored 11,UnlockRemainPrice is negative (-50): the entry is damaged, the price 800 is used"));
  store.Flush();
  EXPECT_EQ(store.SetLoad<std::int32_t>("11,UnlockRemainPrice"), 800);
}

TEST_F(AreaUnlockTest, APartialPaymentIsSavedOnFocusLossAndRestoredWithTheStepOfTheFullPrice) {
  AreaUpgrade_Unlock* area = MakeStation(7, 10000);
  area->Init();
  SetPurse(20000);
  area->SetUnlockPay(true);
  Frames(10);
  area->SetUnlockPay(false);
  ASSERT_EQ(area->m_nowRemainPrice, 10000 - 550);

  Restart();
  ASSERT_FALSE(root->IsFirstGame);
  AreaUpgrade_Unlock* again = MakeStation(7, 10000);
  // A station that was not started this time (say, switched off in the scene) saves nothing over it.
  AreaUpgrade_Unlock* notStarted = MakeStation(8, 10000, true);
  again->Init();
  EXPECT_FALSE(again->IsUnlock());
  EXPECT_EQ(again->m_nowRemainPrice, 9450);
  EXPECT_EQ(again->m_remainPriceTx->text(), "9450");
  EXPECT_EQ(again->m_singleUnlockPay, 55);
  (void)notStarted;

  // An area added to the farm after the store was written loads as in a new game, and says so.
  AreaUpgrade_Unlock* added = MakeStation(9, 250, true);
  added->Init();
  EXPECT_TRUE(added->IsUnlock());
  EXPECT_EQ(added->m_nowRemainPrice, 0);
  AreaUpgrade_Unlock* addedLocked = MakeStation(10, 250, false);
  addedLocked->Init();
  EXPECT_FALSE(addedLocked->IsUnlock());
  EXPECT_EQ(addedLocked->m_nowRemainPrice, 250);

  Restart();
  AreaUpgrade_Unlock* third = MakeStation(10, 250, true);  // the editor changed its mind: the store wins
  third->Init();
  EXPECT_FALSE(third->IsUnlock());
  EXPECT_EQ(third->m_nowRemainPrice, 250);
  SaveMgr& store = *root->saveMgr();
  EXPECT_EQ(store.SetLoad<bool>("9,UnlockState"), true);
  EXPECT_EQ(store.SetLoad<bool>("8,UnlockState"), std::nullopt);
  EXPECT_EQ(store.SetLoad<std::int32_t>("7,UnlockRemainPrice"), 9450);
}

struct PanelListener {
  std::vector<bool> chicken;
  std::vector<bool> worker;
  void OnChicken(bool show) { chicken.push_back(show); }
  void OnWorker(bool show) { worker.push_back(show); }
};

// The plate pays only for the farmer; the panel zone opens the panel of the station's type, and
// only once the station is open.
TEST_F(AreaUnlockTest, AStationsPlateAndPanelZoneReactToTheFarmerOnly) {
  PanelListener panels;
  EventCenter::Register<bool>(EventName::ShowUpgradeChickenUI, EventcHandle<bool>(&panels, &PanelListener::OnChicken));
  EventCenter::Register<bool>(EventName::ShowUpgradeWorkerUI, EventcHandle<bool>(&panels, &PanelListener::OnWorker));

  AreaUpgrade_Unlock* chicken = MakeStation(11, 100);
  chicken->m_unlockTCB = MakeZone("Plate", &chicken->transform(), {0.f, 0.f, 0.f});
  chicken->m_showUpgradeTCB = MakeZone("Panel", &chicken->m_unlockObj->transform(), {5.f, 0.f, 0.f});
  chicken->m_enterFx = engine::GameObject::Create("EnterFx", &chicken->transform())->AddComponent<engine::ParticleEffect>();
  chicken->Init();
  // The panel zone of a locked station does nothing, even when the scene leaves it on.
  chicken->m_unlockObj->SetActive(true);

  engine::GameObject* stranger = MakeVisitor("Untagged");
  engine::GameObject* farmer = MakeVisitor(NameCenter::Player);
  SetPurse(1000);
  stranger->transform().setPosition({0.f, 0.f, 0.f});
  farmer->transform().setPosition({5.f, 0.f, 0.f});
  Frames(3);
  EXPECT_FALSE(chicken->m_isPay);
  EXPECT_EQ(Purse(), 1000);
  EXPECT_TRUE(panels.chicken.empty());
  EXPECT_EQ(chicken->m_enterFx->playCount(), 0);

  farmer->transform().setPosition({0.f, 0.f, 0.f});
  Frames(1);
  EXPECT_TRUE(chicken->m_isPay);
  farmer->transform().setPosition({100.f, 0.f, 100.f});
  Frames(1);
  EXPECT_FALSE(chicken->m_isPay);
  const std::int32_t paid = 1000 - Purse();
  EXPECT_GE(paid, 1);
  EXPECT_EQ(chicken->m_nowRemainPrice, 100 - paid);

  chicken->m_nowRemainPrice = 1;
  farmer->transform().setPosition({0.f, 0.f, 0.f});
  Frames(2);
  ASSERT_TRUE(chicken->IsUnlock());
  farmer->transform().setPosition({5.f, 0.f, 0.f});
  Frames(1);
  EXPECT_EQ(panels.chicken, std::vector<bool>{true});
  EXPECT_EQ(chicken->m_enterFx->playCount(), 1);
  farmer->transform().setPosition({100.f, 0.f, 100.f});
  Frames(1);
  EXPECT_EQ(panels.chicken, (std::vector<bool>{true, false}));
  EXPECT_TRUE(panels.worker.empty());

  AreaUpgrade_Unlock* worker = MakeStation(12, 100, true);
  worker->m_upgradeType = EUpgradeType::Upgrade_Worker;
  worker->m_showUpgradeTCB = MakeZone("Panel", &worker->m_unlockObj->transform(), {-5.f, 0.f, 0.f});
  worker->Init();
  farmer->transform().setPosition({-5.f, 0.f, 0.f});
  Frames(1);
  EXPECT_EQ(panels.worker, std::vector<bool>{true});
  EXPECT_EQ(panels.chicken.size(), 2u);
}

}  // namespace

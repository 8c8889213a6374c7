/*
 * Checks where GoldMgr keeps its balance. Entered through the start scene, it works on the coin
 * item in the GameSaver record's bag; opened on its own, the farm answers with a fixed 1000 that
 * no change moves. Coin and Diamond draw on the same balance. The tests call AddGold and
 * ReduceGold, then compare the balance, the events heard and the log; a refused change raises no
 * event.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "economy/GoldMgr.h"
#include "game/data/FarmFixture.h"
#include "platform/log/Log.h"
#include "runtime/events/EventManager.h"
#include "save/GameSaver.h"

namespace {

// One event as it was heard: count is the balance after the change, amount is what the caller
// asked for.
struct Raised {
  EEventType type;
  int count;
  int amount;
  bool operator==(const Raised&) const = default;
};

class GoldMgrTest : public farmtest::FarmFixture {
 protected:
  void Listen() {
    for (EEventType type : {EEventType::Logic_AddItem, EEventType::Logic_ReduceItem})
      EventManager::Instance()->AddListener(type, EventHandle([this, type](IEvent& evt) {
        // any_cast needs the exact type, so a parameter that holds anything but an int throws
        // here.
        raised.push_back({type, std::any_cast<int>(evt.GetParam1()), std::any_cast<int>(evt.GetParam2())});
        return true;
      }));
  }
  std::vector<Raised> raised;
};

TEST_F(GoldMgrTest, ThroughTheStartSceneTheBalanceIsTheSavedCoinItem) {
  GoldMgr* gold = OpenFarm(true)->goldMgr();
  ASSERT_NE(gold, nullptr);
  EXPECT_TRUE(gold->m_isCanSave);
  EXPECT_EQ(gold->GetGold(EGoldType::Coin), 50);  // the table's starting count
  Listen();

  gold->AddGold(EGoldType::Coin, 100);
  gold->ReduceGold(EGoldType::Coin, 200);  // more than there is: nothing happens
  EXPECT_EQ(gold->GetGold(EGoldType::Coin), 150);
  // Diamonds are paid from the coin balance, so this takes the 150 coins down to 0.
  gold->ReduceGold(EGoldType::Diamond, 150);
  EXPECT_EQ(gold->GetGold(EGoldType::Coin), 0);
  EXPECT_EQ(gold->GetGold(EGoldType::Diamond), 0);

  EXPECT_EQ(raised, (std::vector<Raised>{{EEventType::Logic_AddItem, 150, 100}, {EEventType::Logic_ReduceItem, 0, 150}}));
  // The item stays in the bag with a count of 0 and is not removed when the last coin is spent.
  EXPECT_EQ(GameSaver::Instance().Record().bag.GetItem(GameConsts::Coin)->count, 0);
}

TEST_F(GoldMgrTest, ANegativeAmountIsRefusedWithAWarningAndChangesNothing) {
  GoldMgr* gold = OpenFarm(true)->goldMgr();
  Listen();
  farmtest::LogCapture log;
  gold->ReduceGold(EGoldType::Coin, -500);  // would be a gift
  gold->AddGold(EGoldType::Coin, -30);      // would be a charge no balance check guards
  // The lowest int32 has no positive counterpart, so it can not be checked by negating it. It is
  // refused like the two before it, which makes three warnings.
  gold->AddGold(EGoldType::Diamond, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(gold->GetGold(EGoldType::Coin), 50);
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(log.Count(engine::LogType::Warning), 3);
  EXPECT_TRUE(log.Contains("[Kolvi] GoldMgr.ReduceGold refused a negative amount: -500"));
  EXPECT_TRUE(log.Contains("[Kolvi] GoldMgr.AddGold refused a negative amount: -30"));
}

TEST_F(GoldMgrTest, TheBalanceStopsAtTheInt32LimitInsteadOfWrapping) {
  GoldMgr* gold = OpenFarm(true)->goldMgr();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  Listen();
  gold->AddGold(EGoldType::Coin, kMax);  // 50 over the limit
  EXPECT_EQ(gold->GetGold(EGoldType::Coin), kMax);
  gold->AddGold(EGoldType::Coin, 1);
  EXPECT_EQ(gold->GetGold(EGoldType::Coin), kMax);
  gold->ReduceGold(EGoldType::Coin, kMax);
  EXPECT_EQ(gold->GetGold(EGoldType::Coin), 0);
  // The events report the amount asked for, not the amount that fitted: the second add raises one
  // with 1 although the balance stood still at the limit.
  EXPECT_EQ(raised, (std::vector<Raised>{{EEventType::Logic_AddItem, kMax, kMax},
                                         {EEventType::Logic_AddItem, kMax, 1},
                                         {EEventType::Logic_ReduceItem, 0, kMax}}));
}

TEST_F(GoldMgrTest, AFarmOpenedOnItsOwnHasAFixedPurseThatIsNeverSaved) {
  GoldMgr* gold = OpenFarm(false)->goldMgr();
  ASSERT_NE(gold, nullptr);
  EXPECT_FALSE(gold->m_isCanSave);
  EXPECT_EQ(gold->GetGold(EGoldType::Coin), 1000);
  gold->AddGold(EGoldType::Coin, 500);
  gold->ReduceGold(EGoldType::Coin, 300);
  EXPECT_EQ(gold->GetGold(EGoldType::Coin), 1000);
  EXPECT_EQ(gold->GetGold(EGoldType::Diamond), 1000);
  // In this mode neither reading nor changing the balance may even load the saved record.
  EXPECT_FALSE(GameSaver::Instance().AlreadyLoaded());
}

TEST_F(GoldMgrTest, ACurrencyOutsideTheEnumerationIsAProgrammingError) {
  GoldMgr* gold = OpenFarm(true)->goldMgr();
  EXPECT_THROW(gold->AddGold(static_cast<EGoldType>(7), 1), std::invalid_argument);
  // The casts 7 and -1 lie on either side of the enumeration, and reading must throw just as
  // changing does.
  EXPECT_THROW(gold->GetGold(static_cast<EGoldType>(-1)), std::invalid_argument);
  EXPECT_EQ(gold->GetGold(EGoldType::Coin), 50);
}

TEST_F(GoldMgrTest, ABagWithoutTheCoinItemGetsOneInsteadOfDroppingCoins) {
  GoldMgr* gold = OpenFarm(true)->goldMgr();
  // The item is taken out of the record directly. The balance then reads 0 and not the table's 50,
  // and the next add creates the item with 30.
  GameSaver::Instance().Record().bag.RemoveItem(GameConsts::Coin);
  EXPECT_EQ(gold->GetGold(EGoldType::Coin), 0);
  gold->AddGold(EGoldType::Coin, 30);
  EXPECT_EQ(gold->GetGold(EGoldType::Coin), 30);
}

}  // namespace

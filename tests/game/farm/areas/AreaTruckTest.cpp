// The truck: boxes land on its loading spot one box height apart, it swallows one per update (the
// one that landed last) and throws one coin per egg, worth that egg's price.
#include <gtest/gtest.h>

#include <vector>

#include "game/farm/areas/AreaSceneFixture.h"
#include <cmath>

namespace {

using areatest::TruckOptions;
using areatest::TruckParts;

class AreaTruckTest : public areatest::AreaSceneFixture {
 protected:
  // A box from the pool holding `eggs` eggs of level 1 at `price` each.
  Box* FilledBox(int eggs, int price = 10) {
    Box* box = areaItem->GetBox();
    for (int i = 0; i < eggs; ++i) EXPECT_TRUE(box->AddEgg(1));
    for (auto& egg : box->eggList) egg->CreateMoenyPrice(price);
    return box;
  }

  // What the farmer's carrying does for one box in the truck's box zone.
  static void HandOver(AreaTruck& truck, Box& box) {
    truck.NowBoxCount(truck.NowBoxCount() + 1);
    box.SetMove(truck.GetBoxPosition(), [t = engine::Ref<AreaTruck>(&truck), b = engine::Ref<Box>(&box)] {
      if (t && b) t->AddBox(b.get());
    });
  }

  // Coins out of their pool (thrown, lying or flying): the active ones below the pool's node.
  static std::vector<EggMoney*> ActiveCoins() {
    const engine::GameObject* pool = engine::GameObject::Find("Pool_Coin");
    return pool ? pool->GetComponentsInChildren<EggMoney>() : std::vector<EggMoney*>{};
  }
  static int CoinsOut() { return static_cast<int>(ActiveCoins().size()); }
};

TEST_F(AreaTruckTest, BoxesLandOneBoxHigherWhileEarlierOnesAreThereAndTheLastLandedGoesFirst) {
  TruckParts parts;
  AddTruck(parts);
  Open();
  AreaTruck& truck = *parts.truck;
  const engine::Vec3 base = truck.m_createBoxTra->position();
  Box* first = FilledBox(1);
  Box* second = FilledBox(1);
  HandOver(truck, *first);
  HandOver(truck, *second);  // while the first is still on its way
  Frames(30);                // both land in the same frame
  ASSERT_EQ(truck.m_boxList.size(), 2u);
  EXPECT_EQ(first->transform().position(), base + engine::Vec3(0.f, 0.5f, 0.f));
  EXPECT_EQ(second->transform().position(), base + engine::Vec3(0.f, 1.f, 0.f));

  Frames(1);  // one swallowed: the one that landed last
  ASSERT_EQ(truck.m_boxList.size(), 1u);
  EXPECT_EQ(truck.m_boxList.back().get(), first);
  EXPECT_EQ(truck.NowBoxCount(), 1);
  EXPECT_LT(second->transform().localScale().x, 1.f);
  EXPECT_EQ(first->transform().localScale(), engine::Vec3(1.f));
  Frames(1);
  EXPECT_TRUE(truck.m_boxList.empty());
  EXPECT_EQ(truck.NowBoxCount(), 0);

  Frames(40);  // both vanished
  Box* third = FilledBox(1);
  HandOver(truck, *third);
  Frames(30);
  EXPECT_EQ(third->transform().position(), base + engine::Vec3(0.f, 0.5f, 0.f));
}

// Four eggs 0.1 s apart: coins at 0, 0.1, 0.2 and 0.3 s after the box vanished, one swell each.
TEST_F(AreaTruckTest, ABoxOfFourEggsThrowsFourCoinsAtTheIntervalWithASwellEach) {
  TruckParts parts;
  AddTruck(parts, {.coinInterval = 0.1f});
  Open();
  Box* box = FilledBox(4, 15);
  HandOver(*parts.truck, *box);
  ASSERT_TRUE(RunUntil([&] { return box->NowPutCount() == 0; }, 2.0));  // swallowed and back in its pool
  const double vanished = engine::Time::time();
  std::vector<double> thrown;
  int out = CoinsOut();
  ASSERT_EQ(out, 0);
  ASSERT_TRUE(RunUntil([&] {
    for (int n = CoinsOut(); out < n; ++out) thrown.push_back(engine::Time::time() - vanished);
    return out == 4;
  }, 1.0));
  ASSERT_EQ(thrown.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(thrown[static_cast<std::size_t>(i)], 0.1 * i, 1.5 * areatest::kFrame) << "coin " << i;
  Frames(5);
  EXPECT_EQ(parts.swells, 4);
  for (EggMoney* coin : ActiveCoins()) EXPECT_EQ(coin->MoneyValue(), 15);
}

TEST_F(AreaTruckTest, CoinsAreWorthTheirEggsAndCreditedWhenTheFarmerWalksOverThem) {
  TruckParts parts;
  AddTruck(parts);
  Open();
  const int before = Purse();
  HandOver(*parts.truck, *FilledBox(4, 15));
  HandOver(*parts.truck, *FilledBox(2, 15));  // a box taken before it was full pays for what it holds
  ASSERT_TRUE(RunUntil([&] { return CoinsOut() == 6; }, 3.0));
  Frames(120);  // on the floor, spinning
  for (EggMoney* coin : ActiveCoins()) {
    EXPECT_NEAR(coin->transform().position().y, MoneyRotate::kFloorHeight, 1e-4f);
    EXPECT_TRUE(coin->gameObject().GetComponent<MoneyRotate>()->hasCollidedWithGround);
  }
  EXPECT_EQ(Purse(), before);

  engine::GameObject* collector = engine::GameObject::Create("MoneyCollector");
  collector->setTag(NameCenter::MoneyCollector);
  collector->transform().setPosition(parts.truck->transform().position());
  collector->AddComponent<engine::BoxCollider>()->size = engine::Vec3{20.f, 2.f, 20.f};
  collector->GetComponent<engine::BoxCollider>()->isTrigger = true;
  collector->AddComponent<engine::Rigidbody>()->isKinematic = true;
  ASSERT_TRUE(RunUntil([&] { return CoinsOut() == 0; }, 3.0));
  EXPECT_EQ(Purse(), before + 6 * 15);
}

// With six coins allowed out, the second box swallowed takes the truck past the limit: the third
// waits on the spot until the farmer collects, and then pays in full. No coin is left behind.
TEST_F(AreaTruckTest, ATruckWithItsCoinsOutSwallowsNoMoreUntilTheyAreCollected) {
  TruckParts parts;
  AddTruck(parts);
  parts.truck->m_maxMoneyCount = 6;
  Open();
  AreaTruck& truck = *parts.truck;
  const int before = Purse();
  for (int i = 0; i < 3; ++i) HandOver(truck, *FilledBox(4));
  Frames(180);
  EXPECT_EQ(CoinsOut(), 8);
  EXPECT_EQ(truck.m_nowMoneyCount, 8);
  EXPECT_TRUE(truck.IsMoneyFull());
  ASSERT_EQ(truck.m_boxList.size(), 1u) << "the last box waits on the spot";

  engine::GameObject* collector = engine::GameObject::Create("MoneyCollector");
  collector->setTag(NameCenter::MoneyCollector);
  collector->transform().setPosition(truck.transform().position());
  collector->AddComponent<engine::BoxCollider>()->size = engine::Vec3{20.f, 2.f, 20.f};
  collector->GetComponent<engine::BoxCollider>()->isTrigger = true;
  collector->AddComponent<engine::Rigidbody>()->isKinematic = true;
  ASSERT_TRUE(RunUntil([&] { return truck.m_boxList.empty(); }, 3.0)) << "collecting lets the truck go on";
  ASSERT_TRUE(RunUntil([&] { return CoinsOut() == 0 && truck.m_nowMoneyCount == 0; }, 5.0));
  EXPECT_EQ(Purse(), before + 12 * 10) << "every coin thrown was collected";
}

// Coins that come to rest off the floor (here on a shelf under the outlet, as on a truck's roof)
// are out of the farmer's reach: once they should have landed they are put on the ground below the
// outlet, where he collects them, so the truck is not kept waiting by coins nobody can take.
TEST_F(AreaTruckTest, CoinsStrandedOffTheFloorAreLaidOnTheGroundBelowTheOutlet) {
  TruckParts parts;
  AddTruck(parts, {.coinInterval = 0.1f, .initSpeedY = 1.f});
  parts.truck->m_maxMoneyCount = 4;
  engine::GameObject* shelf = engine::GameObject::Create("Shelf");
  shelf->transform().setPosition(parts.truck->m_createMoneyTra->position() + engine::Vec3(0.f, -0.6f, 0.f));
  shelf->AddComponent<engine::BoxCollider>()->size = engine::Vec3{3.f, 0.2f, 3.f};
  Open();
  AreaTruck& truck = *parts.truck;
  HandOver(truck, *FilledBox(4));
  ASSERT_TRUE(RunUntil([&] { return CoinsOut() == 4; }, 2.0));
  Frames(90);
  for (EggMoney* coin : ActiveCoins()) {
    EXPECT_GT(coin->transform().position().y, 1.f) << "resting on the shelf";
    EXPECT_FALSE(coin->gameObject().GetComponent<MoneyRotate>()->hasCollidedWithGround);
  }
  EXPECT_TRUE(truck.IsMoneyFull());

  Frames(120);  // three seconds after each throw
  const engine::Vec3 outlet = truck.m_createMoneyTra->position();
  ASSERT_EQ(CoinsOut(), 4) << "none lost";
  for (EggMoney* coin : ActiveCoins()) {
    const engine::Vec3 at = coin->transform().position();
    EXPECT_EQ(at, engine::Vec3(outlet.x, MoneyRotate::kFloorHeight, outlet.z));
    EXPECT_TRUE(coin->gameObject().GetComponent<MoneyRotate>()->hasCollidedWithGround);
  }

  const int before = Purse();
  engine::GameObject* collector = engine::GameObject::Create("MoneyCollector");
  collector->setTag(NameCenter::MoneyCollector);
  collector->transform().setPosition({outlet.x, 0.5f, outlet.z});
  collector->AddComponent<engine::BoxCollider>()->size = engine::Vec3{1.f};
  collector->GetComponent<engine::BoxCollider>()->isTrigger = true;
  collector->AddComponent<engine::Rigidbody>()->isKinematic = true;
  ASSERT_TRUE(RunUntil([&] { return CoinsOut() == 0; }, 3.0));
  EXPECT_EQ(Purse(), before + 4 * 10);
  EXPECT_FALSE(truck.IsMoneyFull());
}

TEST_F(AreaTruckTest, ATruckAllowedNoCoinsIsReportedAndTakesTheDefault) {
  TruckParts parts;
  AddTruck(parts);
  parts.truck->m_maxMoneyCount = 0;
  farmtest::LogCapture log;
  Open();
  EXPECT_TRUE(log.Contains(AreaTruck::kBadMaxMoneyCountMessage));
  EXPECT_EQ(parts.truck->m_maxMoneyCount, AreaTruck::kDefaultMaxMoneyCount);
}

TEST_F(AreaTruckTest, WithoutSidewaysSpeedEveryCoinGoesStraightUp) {
  struct Case {
    float initSpeedX;
    bool sideways;
  };
  for (const Case c : {Case{0.f, false}, Case{2.f, true}}) {
    SCOPED_TRACE(testing::Message() << "initSpeedX " << c.initSpeedX);
    TruckParts parts;
    // 0.1 s apart, so the coins do not start inside one another and push each other sideways.
    AddTruck(parts, {.unlockID = c.sideways ? 201 : 200, .coinInterval = 0.1f, .initSpeedX = c.initSpeedX, .initSpeedY = 4.f});
    if (!game) Open();
    else parts.truck->Init();
    HandOver(*parts.truck, *FilledBox(4));
    ASSERT_TRUE(RunUntil([&] { return CoinsOut() == 4; }, 3.0));
    const float outletX = parts.truck->m_createMoneyTra->position().x;
    std::vector<float> speeds;
    for (EggMoney* coin : ActiveCoins()) {
      const engine::Rigidbody* body = coin->gameObject().GetComponent<engine::Rigidbody>();
      EXPECT_FALSE(body->isKinematic);
      speeds.push_back(body->velocity.x);
      EXPECT_LE(std::abs(body->velocity.x), c.initSpeedX);
      if (!c.sideways) EXPECT_EQ(coin->transform().position().x, outletX);
    }
    ASSERT_EQ(speeds.size(), 4u);
    const bool allEqual = speeds[0] == speeds[1] && speeds[1] == speeds[2] && speeds[2] == speeds[3];
    EXPECT_EQ(!allEqual, c.sideways);
    Frames(120);
    for (EggMoney* coin : ActiveCoins()) coin->SetReset();
  }
}

class AreaTruckFarmerTest : public AreaTruckTest {
 protected:
  void SetUp() override {
    if constexpr (!GameParts::kPlayer) GTEST_SKIP() << "needs the farmer's code in the build";
  }
};

// The zone points the farmer's box hand-over at the truck; leaving stops it and keeps the target,
// and the zone of a locked truck does nothing.
TEST_F(AreaTruckFarmerTest, TheBoxZoneSwitchesTheFarmersHandOverForAnOpenTruckOnly) {
  TruckParts open;
  TruckParts locked;
  AddTruck(open);
  AddTruck(locked, {.unlocked = false, .unlockID = 201, .position = {-20.f, 0.f, 0.f}});
  AddFarmer();
  Open();
  PlayerPick& pick = *farmer->playerPick();
  locked.truck->m_unlockObj->SetActive(true);
  WalkInto(locked.boxZone);
  EXPECT_FALSE(pick.IsPutBox());
  EXPECT_EQ(pick.m_targetTruck.get(), nullptr);

  WalkInto(open.boxZone);
  EXPECT_TRUE(pick.IsPutBox());
  EXPECT_EQ(pick.m_targetTruck.get(), open.truck);
  WalkAway();
  EXPECT_FALSE(pick.IsPutBox());
  EXPECT_EQ(pick.m_targetTruck.get(), open.truck);
}

}  // namespace

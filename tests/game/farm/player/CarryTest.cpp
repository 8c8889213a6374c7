// The farmer's pile among the real areas: feed from a machine, boxes from a rack, feed into a rack,
// boxes into a truck, each at its interval, with one capacity for the whole pile.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CarryFixture.h"

namespace {

using engine::Vec3;

constexpr double kInterval = 0.3;
constexpr double kFrameTime = 1.0 / 60.0;

class CarryTest : public carrytest::CarryFixture {
 protected:
  // The feed machine has made at least `count` feeds.
  bool StockFeed(const carrytest::MachineParts& m, int count) {
    return RunUntil([&] { return m.machine->m_nowGoodsCount >= count; }, 60.0);
  }

  // Picks `count` sacks at the machine and walks away.
  void FetchFeed(const carrytest::MachineParts& m, int count) {
    ASSERT_TRUE(StockFeed(m, count));
    WalkInto(m.pickZone);
    ASSERT_TRUE(CarryUntil(Carried() + count, 10.0));
    WalkAway();
  }

  // Where an item of the pile stands above the anchor.
  float HeightOnPile(const engine::Transform& item) const {
    return item.position().y - Pick()->m_pickFirstTra->position().y;
  }

  static void ExpectSteadyIntervals(const std::vector<double>& times) {
    for (std::size_t i = 1; i < times.size(); ++i) {
      EXPECT_GE(times[i] - times[i - 1], kInterval - 1e-6) << "pick " << i;
      EXPECT_LE(times[i] - times[i - 1], kInterval + kFrameTime + 1e-6) << "pick " << i;
    }
  }
};

TEST_F(CarryTest, CapacityTenFillsOneSackPerIntervalThenPickingStops) {
  racktest::RackParts rack = AddRack("Rack");
  // A full machine makes nothing until its first feed is taken, and its next one lands long after
  // the pile is full: no landing restarts the pick interval meanwhile.
  carrytest::MachineParts m = AddMachine({30.f, 0.f, 0.f}, 12, 4.f);
  AddFarmer();
  Open();
  ASSERT_TRUE(StockFeed(m, 12));

  WalkInto(m.pickZone);
  const std::vector<double> times = PickTimes(3.5);
  ASSERT_EQ(times.size(), 10u);
  ExpectSteadyIntervals(times);
  EXPECT_EQ(Carried(), 10);
  EXPECT_TRUE(Pick()->m_isFull);
  EXPECT_TRUE(Pick()->m_isPick) << "the zone keeps the mode on; the full pile blocks it";
  EXPECT_EQ(m.machine->m_nowGoodsCount, 2) << "the machine still had feed to give";

  // The sacks sit on their places: one sack's thickness (0.4) apart.
  ASSERT_EQ(Pick()->m_collList.size(), 10u);
  for (std::size_t i = 0; i < Pick()->m_feedList.size(); ++i)
    EXPECT_NEAR(HeightOnPile(Pick()->m_feedList[i]->transform()), 0.4f * static_cast<float>(i), 1e-3f) << i;

  // Putting one down does not let him pick again where he stands; entering a pick zone again does.
  WalkAway();
  WalkInto(rack.putZone);
  ASSERT_TRUE(CarryUntil(9, 2.0));
  WalkAway();
  EXPECT_TRUE(Pick()->m_isFull);
  WalkInto(m.pickZone);
  ASSERT_TRUE(CarryUntil(10, 2.0));
  EXPECT_TRUE(Pick()->m_isFull);
}

TEST_F(CarryTest, ARackTakesTheSacksNewestFirstAndTheBoxesMoveDown) {
  racktest::RackParts boxes = AddRack("BoxRack");
  racktest::RackParts feedRack = AddRack("FeedRack", {.position = {0.f, 0.f, 15.f}});
  carrytest::MachineParts m = AddMachine({30.f, 0.f, 0.f});
  AddFarmer();
  Open();
  ASSERT_TRUE(StockBoxes(boxes.rack, 2, 2));

  FetchFeed(m, 4);
  const std::vector<engine::Ref<Feed>> sacks = Pick()->m_feedList;
  WalkInto(boxes.boxZone);
  ASSERT_TRUE(CarryUntil(6, 3.0));
  WalkAway();
  const std::vector<engine::Ref<Box>> carriedBoxes = Pick()->m_boxList;
  ASSERT_EQ(carriedBoxes.size(), 2u);
  EXPECT_EQ(Pick()->m_collList.back().get(), static_cast<ICollectableItem*>(carriedBoxes[1].get())) << "boxes on top";

  WalkInto(feedRack.putZone);
  std::vector<double> times;
  for (int left = 3; left >= 0; --left) {
    ASSERT_TRUE(CarryUntil(2 + left, 1.0));
    times.push_back(engine::Time::time());
    ASSERT_EQ(Pick()->m_feedList.size(), static_cast<std::size_t>(left));
    for (int i = 0; i < left; ++i) EXPECT_EQ(Pick()->m_feedList[i], sacks[i]) << "the newest sack went first";
  }
  ExpectSteadyIntervals(times);
  EXPECT_EQ(feedRack.rack->m_movingFeedCount + (feedRack.rack->m_isEat ? 1 : 0), 4) << "all four reached the rack";

  // The boxes closed the gap: places 0 and 1, one box's thickness (0.6) apart.
  ASSERT_EQ(Pick()->m_collList.size(), 2u);
  EXPECT_FLOAT_EQ(carriedBoxes[0]->FollowOffsetHeight(), 0.f);
  EXPECT_FLOAT_EQ(carriedBoxes[1]->FollowOffsetHeight(), 0.6f);
  Frames(2);
  EXPECT_NEAR(HeightOnPile(carriedBoxes[0]->transform()), 0.f, 1e-3f);
  EXPECT_NEAR(HeightOnPile(carriedBoxes[1]->transform()), 0.6f, 1e-3f);

  // Nothing more to put: the boxes stay.
  Frames(60);
  EXPECT_EQ(Carried(), 2);
  EXPECT_TRUE(Pick()->m_isEmpty);
}

TEST_F(CarryTest, AFeedZoneThatRunsDryStopsThePickingAtOnce) {
  AddRack("Rack");
  carrytest::MachineParts m = AddMachine({30.f, 0.f, 0.f}, 2, 3.f);
  AddFarmer();
  Open();
  ASSERT_TRUE(StockFeed(m, 2));

  WalkInto(m.pickZone);
  ASSERT_TRUE(CarryUntil(2, 1.0));
  EXPECT_FALSE(Pick()->m_isPick) << "the take that emptied the machine closed the picking";
  Frames(60);
  EXPECT_EQ(Carried(), 2);

  // The next feed that lands opens the picking again for the farmer who stayed.
  ASSERT_TRUE(CarryUntil(3, 5.0));
}

TEST_F(CarryTest, ASourceThatHasNothingHandsNothingOver) {
  AddRack("Rack");
  carrytest::MachineParts m = AddMachine({30.f, 0.f, 0.f});
  AddWalkingFarmer();
  Open();
  game->SetPlayGame();
  ASSERT_EQ(m.machine->m_nowGoodsCount, 0);
  AreaPick* machine = m.machine;
  // Picking opened on the empty machine's own source.
  farmer->SetPickState(true, [machine]() -> ICollectableItem* { return machine->GetPlayerFeed(); }, false, nullptr);
  Frames(30);
  EXPECT_EQ(Carried(), 0);
  EXPECT_TRUE(Pick()->m_collList.empty());
  EXPECT_TRUE(Pick()->m_feedList.empty());
  EXPECT_TRUE(Pick()->m_isEmpty);
  EXPECT_FALSE(Pick()->m_isPick) << "the source closed the picking itself";
  EXPECT_EQ(AnimState(), 0) << "nothing on his back";
}

TEST_F(CarryTest, LeavingATruckZoneHalfWayStopsTheDeliveryAndComingBackResumesIt) {
  racktest::RackParts rack = AddRack("Rack");
  carrytest::TruckParts t = AddTruck({-30.f, 0.f, 0.f});
  AddFarmer();
  Open();
  ASSERT_TRUE(StockBoxes(rack.rack, 3, 3));
  WalkInto(rack.boxZone);
  ASSERT_TRUE(CarryUntil(3, 3.0));
  WalkAway();
  const engine::Ref<Box> first = Pick()->m_boxList.back();

  WalkInto(t.boxZone);
  ASSERT_TRUE(CarryUntil(2, 1.0));
  WalkAway();
  Frames(90);
  EXPECT_EQ(Carried(), 2) << "no delivery from outside the zone";
  EXPECT_FALSE(Pick()->IsPutBox());
  EXPECT_FALSE(first->gameObject().activeSelf()) << "the box handed over was swallowed";
  EXPECT_EQ(t.truck->NowBoxCount(), 0);

  WalkInto(t.boxZone);
  const std::vector<double> times = PickTimes(1.5);
  EXPECT_EQ(times.size(), 2u);
  ExpectSteadyIntervals(times);
  EXPECT_EQ(Carried(), 0);
  EXPECT_TRUE(Pick()->m_isEmptyBox);
}

// A truck with as many coins out as it may have swallows no box and takes none from the farmer: the
// box already on its way lies on the spot, the rest stay on his back until the coins are collected.
TEST_F(CarryTest, ATruckWaitingForItsCoinsTakesNoBoxUntilTheyAreCollected) {
  racktest::RackParts rack = AddRack("Rack");
  carrytest::TruckParts t = AddTruck({-30.f, 0.f, 0.f});
  t.truck->m_maxMoneyCount = 1;
  AddFarmer();
  Open();
  ASSERT_TRUE(StockBoxes(rack.rack, 3, 3));
  WalkInto(rack.boxZone);
  ASSERT_TRUE(CarryUntil(3, 3.0));
  WalkAway();
  const auto coinsOut = [] {
    const engine::GameObject* pool = engine::GameObject::Find("Pool_Coin");
    return pool ? pool->GetComponentsInChildren<EggMoney>() : std::vector<EggMoney*>{};
  };
  const auto collect = [&] {
    const std::vector<EggMoney*> out = coinsOut();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(static_cast<int>(out.size()), t.truck->m_nowMoneyCount) << "the truck counts every coin it threw";
    for (EggMoney* coin : out) coin->SetCollect();  // the farmer walks over them
    EXPECT_FALSE(t.truck->IsMoneyFull());
  };

  WalkInto(t.boxZone);
  ASSERT_TRUE(RunUntil([&] { return t.truck->IsMoneyFull(); }, 1.0)) << "the first box is swallowed";
  ASSERT_TRUE(RunUntil([&] { return static_cast<int>(coinsOut().size()) == t.truck->m_nowMoneyCount; }, 1.0));
  const int carried = Carried();
  EXPECT_EQ(carried, 1) << "the second was handed over before the first had landed";
  Frames(90);
  EXPECT_EQ(Carried(), carried) << "no box for a truck waiting for its coins";
  EXPECT_EQ(t.truck->m_boxList.size(), 1u) << "the second lies on the spot";

  collect();
  ASSERT_TRUE(RunUntil([&] { return t.truck->m_boxList.empty(); }, 0.5)) << "collected, the truck swallows again";
  ASSERT_TRUE(RunUntil([&] { return t.truck->IsMoneyFull() && static_cast<int>(coinsOut().size()) == t.truck->m_nowMoneyCount; }, 2.0));
  Frames(30);
  EXPECT_EQ(Carried(), 1);
  collect();
  ASSERT_TRUE(CarryUntil(0, 1.0)) << "and takes the last box";
}

TEST_F(CarryTest, ABoxGoneFromThePileTakesNoPlaceOnTheTrucksLoadingSpot) {
  racktest::RackParts rack = AddRack("Rack");
  carrytest::TruckParts t = AddTruck({-30.f, 0.f, 0.f});
  AddFarmer();
  Open();
  ASSERT_TRUE(StockBoxes(rack.rack, 2, 2));
  WalkInto(rack.boxZone);
  ASSERT_TRUE(CarryUntil(2, 3.0));
  WalkAway();
  Frames(40);  // both on his back
  const engine::Ref<Box> kept = Pick()->m_boxList.front();
  engine::GameObject::Destroy(&Pick()->m_boxList.back()->gameObject());  // the one he would hand over first
  Frames(1);
  ASSERT_FALSE(Pick()->m_boxList.back());

  WalkInto(t.boxZone);
  ASSERT_TRUE(CarryUntil(0, 1.5));
  EXPECT_TRUE(Pick()->m_collList.empty()) << "the gone box left the pile too";
  ASSERT_TRUE(RunUntil([&] { return !t.truck->m_boxList.empty(); }, 1.0));
  const Vec3 oneBoxUp = t.truck->m_createBoxTra->position() + Vec3(0.f, t.truck->m_boxThickness, 0.f);
  EXPECT_EQ(kept->transform().position(), oneBoxUp) << "the box lands as the first of an empty spot";
  ASSERT_TRUE(RunUntil([&] { return t.truck->m_boxList.empty(); }, 0.5));
  EXPECT_EQ(t.truck->NowBoxCount(), 0) << "the spot counts no box that never came";
}

TEST_F(CarryTest, TheCarryAnimationFollowsThePile) {
  racktest::RackParts rack = AddRack("Rack");
  carrytest::MachineParts m = AddMachine({30.f, 0.f, 0.f});
  AddWalkingFarmer();
  Open();
  game->SetPlayGame();
  ASSERT_TRUE(StockFeed(m, 3));
  EXPECT_EQ(AnimState(), 0);

  WalkInto(m.pickZone);
  ASSERT_TRUE(CarryUntil(1, 1.0));
  EXPECT_EQ(AnimState(), 1) << "carrying from the first pick on";
  ASSERT_TRUE(CarryUntil(2, 1.0));
  WalkAway();

  WalkInto(rack.putZone);
  ASSERT_TRUE(CarryUntil(1, 1.0));
  EXPECT_EQ(AnimState(), 1) << "still carrying one";
  ASSERT_TRUE(CarryUntil(0, 1.0));
  Frames(1);
  EXPECT_EQ(AnimState(), 0) << "the last sack left the pile";
}

// Two racks side by side so that rack A's put zone and rack B's box zone overlap: standing in
// both, the farmer puts feed into A and takes boxes from B at once.
struct OverlapCase {
  std::string name;
  Vec3 stepTo;    // where he steps from the overlap
  bool putGoesOn;  // the put into A (else the box pick from B) goes on there
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class CarryOverlapTest : public CarryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(CarryOverlapTest, LeavingOneZoneLeavesTheOtherModeRunning) {
  const OverlapCase& c = GetParam();
  racktest::RackParts a = AddRack("RackA");
  racktest::RackParts b = AddRack("RackB", {.position = {9.f, 0.f, 0.f}});
  carrytest::MachineParts m = AddMachine({30.f, 0.f, 0.f});
  AddFarmer();
  Open();
  ASSERT_TRUE(StockBoxes(b.rack, 3, 3));
  FetchFeed(m, 5);

  Walk({4.5f, 1.f, 0.f});  // in A's put zone and in B's box zone
  Frames(24);              // one put and one box pick
  ASSERT_EQ(Pick()->m_feedList.size(), 4u);
  ASSERT_EQ(Pick()->m_boxList.size(), 1u);
  EXPECT_EQ(Pick()->PutTargetRack(), a.rack);
  EXPECT_EQ(Pick()->BoxTargetRack(), b.rack);

  Walk(c.stepTo);
  Frames(90);
  if (c.putGoesOn) {
    EXPECT_TRUE(Pick()->m_feedList.empty()) << "every sack went into A";
    EXPECT_EQ(Pick()->m_boxList.size(), 1u) << "no box picked from outside B's zone";
  } else {
    EXPECT_EQ(Pick()->m_boxList.size(), 3u) << "every box came from B";
    EXPECT_EQ(Pick()->m_feedList.size(), 4u) << "no sack put from outside A's zone";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, CarryOverlapTest,
    ::testing::Values(OverlapCase{"LeavingTheBoxZone", {3.5f, 1.f, 0.f}, true},
                      OverlapCase{"LeavingThePutZone", {5.5f, 1.f, 0.f}, false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

TEST_F(CarryTest, AFullRackTakesNothingUntilASlotIsFree) {
  racktest::RackParts rack = AddRack("Rack");
  carrytest::MachineParts m = AddMachine({30.f, 0.f, 0.f});
  AddFarmer();
  Open();
  FetchFeed(m, 3);

  // The chickens eat one feed; sixty more fill the store while they do.
  HandOver(rack.rack, 1);
  ASSERT_TRUE(RunUntil([&] { return rack.rack->m_isEat; }, 2.0));
  HandOver(rack.rack, rack.rack->m_maxFeedCapacity);
  ASSERT_TRUE(rack.rack->CheckIsFeedFull());

  WalkInto(rack.putZone);
  Frames(60);
  EXPECT_EQ(Carried(), 3) << "nothing handed to a full rack";
  EXPECT_TRUE(Pick()->m_isPut) << "the put waits in the zone";
  EXPECT_EQ(rack.rack->m_movingFeedCount, rack.rack->m_maxFeedCapacity);

  // The next feed the chickens take frees a slot: one sack goes in and fills the store again,
  // which ends the put.
  ASSERT_TRUE(CarryUntil(2, 10.0));
  Frames(60);
  EXPECT_EQ(Carried(), 2);
  EXPECT_FALSE(Pick()->m_isPut);
  EXPECT_EQ(rack.rack->m_movingFeedCount, rack.rack->m_maxFeedCapacity);
}

TEST_F(CarryTest, AWorkerFillingOneRackLeavesTheFarmersPutIntoAnother) {
  racktest::RackParts filled = AddRack("Filled");
  racktest::RackParts target = AddRack("Target", {.position = {0.f, 0.f, 15.f}});
  carrytest::MachineParts m = AddMachine({30.f, 0.f, 0.f});
  AddFarmer();
  Open();
  FetchFeed(m, 5);

  WalkInto(target.putZone);
  ASSERT_TRUE(CarryUntil(4, 1.0));
  // A worker fills the other rack to the brim.
  HandOver(filled.rack, filled.rack->m_maxFeedCapacity);
  ASSERT_TRUE(filled.rack->CheckIsFeedFull());
  EXPECT_TRUE(Pick()->m_isPut);
  ASSERT_TRUE(CarryUntil(0, 2.0));
  EXPECT_EQ(target.rack->m_movingFeedCount + (target.rack->m_isEat ? 1 : 0), 5);
}

}  // namespace

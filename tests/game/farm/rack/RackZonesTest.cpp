// The farmer at a rack: handing feed over in the put zone, taking boxes in the box zone, paying on
// the plate; zones of a locked rack do nothing, and each zone (and a rack filling up) switches off
// only the farmer's mode aimed at its own rack.
#include <gtest/gtest.h>

#include "economy/GoldMgr.h"
#include "game/farm/rack/RackFixture.h"

namespace {

using engine::Vec3;
using racktest::RackFixture;
using racktest::RackParts;

class RackZonesTest : public RackFixture {
 protected:
  PlayerPick& Pick() const { return *farmer->playerPick(); }

  // Loads `count` sacks onto the farmer's pile straight from the feed pool.
  void Carry(int count) {
    const int target = Pick().m_nowPickCount + count;
    farmer->SetPickState(true, [this]() -> ICollectableItem* { return areaItem->GetFeed(); }, false, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Pick().m_nowPickCount == target; }, 0.4 * count + 1.0));
    farmer->SetPickState(false, {}, false, nullptr);
    Frames(40);  // the last sack lands on the pile
  }

  // Boxes the rack offers: one feed laid and boxed (3 eggs into boxes of the template's size).
  void MakeBoxes(AreaRack* rack, int feeds) {
    HandOver(rack, feeds);
    const int eggs = feeds * 3;
    ASSERT_TRUE(RunUntil([&] { return EggsInBoxes(rack) == eggs; }, 11.0 * feeds));
  }
};

TEST_F(RackZonesTest, TheFarmerHandsHisFeedOverOnePerIntervalWhileInThePutZone) {
  RackParts parts = AddRack("Rack");
  AddFarmer();
  Open();
  AreaRack* rack = parts.rack;
  Carry(4);

  WalkInto(parts.putZone);
  EXPECT_TRUE(Pick().m_isPut);
  EXPECT_EQ(Pick().PutTargetRack(), rack);
  ASSERT_TRUE(RunUntil([&] { return rack->m_movingFeedCount == 1; }, 0.5));
  const double first = engine::Time::time();
  ASSERT_TRUE(RunUntil([&] { return rack->m_movingFeedCount == 2; }, 0.5));
  EXPECT_NEAR(engine::Time::time() - first, 0.3, racktest::kFrame + 1e-4);
  EXPECT_EQ(Pick().m_nowPickCount, 2);

  WalkAway();
  EXPECT_FALSE(Pick().m_isPut);
  world().RunFor(1.0);
  EXPECT_EQ(Pick().m_nowPickCount, 2) << "no hand-over outside the zone";
}

TEST_F(RackZonesTest, TheZonesOfALockedRackDoNothingUntilItIsPaidFor) {
  RackParts parts = AddRack("Rack", {.unlocked = false, .price = 10, .unlockID = 3});
  AddFarmer();
  Open();
  AreaRack* rack = parts.rack;
  Carry(2);
  // Content that forgot to hide the zones with the locked appearance: the rack still refuses.
  ASSERT_TRUE(parts.putZone->gameObject().activeInHierarchy());

  WalkInto(parts.putZone);
  EXPECT_FALSE(Pick().m_isPut);
  world().RunFor(1.0);
  EXPECT_EQ(rack->m_movingFeedCount, 0);
  WalkAway();
  WalkInto(parts.boxZone);
  EXPECT_FALSE(Pick().m_isPickBox);
  EXPECT_EQ(Pick().BoxTargetRack(), nullptr);
  WalkAway();

  const int purse = game->goldMgr()->GetGold(EGoldType::Coin);
  WalkInto(parts.plate);
  ASSERT_TRUE(RunUntil([&] { return rack->IsUnlock(); }, 1.0));
  EXPECT_EQ(game->goldMgr()->GetGold(EGoldType::Coin), purse - 10);
  EXPECT_TRUE(parts.houseAnim->IsInState("Unlock"));
  EXPECT_EQ(rack->m_chickenList.size(), 3u) << "built on unlocking";
  WalkAway();

  WalkInto(parts.putZone);
  EXPECT_TRUE(Pick().m_isPut) << "unlocked, the zone works";
  ASSERT_TRUE(RunUntil([&] { return Pick().m_nowPickCount == 0; }, 1.0));
  EXPECT_EQ(rack->m_movingFeedCount + (rack->m_isEat ? 1 : 0), 2) << "both sacks reached the rack";
}

TEST_F(RackZonesTest, ARackFillingUpStopsOnlyTheFarmersPutIntoItself) {
  RackParts mine = AddRack("Mine", {.unlockID = 1});
  RackParts other = AddRack("Other", {.unlockID = 2, .position = {20.f, 0.f, 0.f}});
  mine.rack->m_maxFeedCapacity = 8;
  other.rack->m_maxFeedCapacity = 8;
  AddFarmer();
  Open();
  Carry(3);
  WalkInto(mine.putZone);
  ASSERT_TRUE(Pick().m_isPut);

  HandOver(other.rack, 8);  // a worker fills the other rack
  EXPECT_TRUE(other.rack->CheckIsFeedFull());
  EXPECT_TRUE(Pick().m_isPut) << "the put into this rack goes on";
  EXPECT_EQ(Pick().PutTargetRack(), mine.rack);
  ASSERT_TRUE(RunUntil([&] { return Pick().m_nowPickCount == 2; }, 0.5));

  HandOver(mine.rack, 8 - mine.rack->m_movingFeedCount);  // a worker fills this one
  EXPECT_TRUE(mine.rack->CheckIsFeedFull());
  EXPECT_FALSE(Pick().m_isPut) << "a full rack stops the farmer's put into it";
  world().RunFor(1.0);
  EXPECT_EQ(Pick().m_nowPickCount, 2) << "nothing reaches a full rack";
}

TEST_F(RackZonesTest, TheFarmerTakesBoxesFromTheTopAndLeavingTheBoxZoneLeavesHisPutAlone) {
  // The box zone overlaps the put zone's far side: the farmer can stand in both, then in the put
  // zone alone.
  RackParts parts = AddRack("Rack", {.boxSlots = 2});
  parts.boxZone->transform().setLocalPosition({5.5f, 1.f, 0.f});
  AddFarmer();
  Open();
  AreaRack* rack = parts.rack;
  MakeBoxes(rack, 1);
  ASSERT_EQ(rack->NowBoxCount(), 2);
  Box* top = rack->m_boxesList.back().get();
  Carry(3);

  Walk(rack->transform().position() + Vec3(4.75f, 1.f, 0.f));
  ASSERT_TRUE(Pick().m_isPut);
  ASSERT_TRUE(Pick().m_isPickBox);
  EXPECT_EQ(Pick().BoxTargetRack(), rack);
  ASSERT_TRUE(RunUntil([&] { return rack->NowBoxCount() == 1; }, 0.5));
  EXPECT_EQ(Pick().m_boxList.back().get(), top) << "the top box first, though it is not full";
  EXPECT_EQ(top->NowPutCount(), 1);
  EXPECT_EQ(rack->m_arrangeBoxesList.size(), 1u);

  Walk(rack->transform().position() + Vec3(3.5f, 1.f, 0.f));
  EXPECT_FALSE(Pick().m_isPickBox);
  EXPECT_EQ(rack->NowBoxCount(), 1) << "no box leaves once the farmer left the box zone";
  EXPECT_TRUE(Pick().m_isPut) << "leaving the box zone does not stall the put";
  EXPECT_EQ(Pick().PutTargetRack(), rack);
  const int feeds = rack->m_movingFeedCount + (rack->m_isEat ? 1 : 0);
  ASSERT_TRUE(RunUntil([&] { return rack->m_movingFeedCount + (rack->m_isEat ? 1 : 0) > feeds; }, 0.5));
}

TEST_F(RackZonesTest, AnEmptyPileOnEntryKeepsTheBoxZoneClosedUntilTheFarmerComesBack) {
  RackParts parts = AddRack("Rack", {.boxSlots = 4});
  AddFarmer();
  Open();
  AreaRack* rack = parts.rack;
  WalkInto(parts.boxZone);
  EXPECT_FALSE(Pick().m_isPickBox);
  MakeBoxes(rack, 1);
  world().RunFor(1.0);
  EXPECT_EQ(rack->NowBoxCount(), 1) << "boxes that appear while he stays are not taken";

  WalkAway();
  WalkInto(parts.boxZone);
  EXPECT_TRUE(Pick().m_isPickBox);
  ASSERT_TRUE(RunUntil([&] { return rack->IsBoxEmpty(); }, 0.5));
  EXPECT_EQ(Pick().m_boxList.size(), 1u);
  EXPECT_TRUE(rack->m_arrangeBoxesList.empty());
}

TEST_F(RackZonesTest, AnEmptyRacksBoxZoneLeavesABoxPickAtAnOverlappingRackRunning) {
  // B's box zone overlaps the far side of A's; only A has boxes.
  RackParts a = AddRack("RackA", {.boxSlots = 2});
  RackParts b = AddRack("RackB", {.position = {1.5f, 0.f, 0.f}});
  AddFarmer();
  Open();
  MakeBoxes(a.rack, 1);
  ASSERT_EQ(a.rack->NowBoxCount(), 2);
  ASSERT_TRUE(b.rack->IsBoxEmpty());

  WalkInto(a.boxZone);
  ASSERT_TRUE(Pick().m_isPickBox);
  Walk(a.boxZone->transform().position() + Vec3(0.75f, 0.f, 0.f));  // into B's zone too
  EXPECT_TRUE(Pick().m_isPickBox) << "an empty rack's zone switched off the pick at another rack";
  EXPECT_EQ(Pick().BoxTargetRack(), a.rack);
  ASSERT_TRUE(RunUntil([&] { return a.rack->IsBoxEmpty(); }, 1.0));
  EXPECT_EQ(Pick().m_boxList.size(), 2u);
}

}  // namespace

// The feed store: its slot layout, filling from the bottom and emptying from the top.
#include <gtest/gtest.h>

#include "game/farm/rack/RackFixture.h"

namespace {

using engine::Vec3;
using racktest::RackFixture;

// Checks where feeds lie in the rack's store and in which order slots fill and empty, from
// hand-over through flight and landing to the eating point. Settings such as the layer height or
// the capacity are written between AddRack and Open, before the rack starts and lays out its
// slots. The chickens take a landed feed as soon as they are idle, so a test that needs feeds to
// stay put first keeps them busy with one.
class RackStoreTest : public RackFixture {};

TEST_F(RackStoreTest, SixtySlotsLieInFifteenLayersOverTheFourNodes) {
  racktest::RackParts parts = AddRack("Rack", {.position = {10.f, 0.f, 0.f}});
  parts.rack->m_feedOffsetHeight = 0.75f;
  Open();
  AreaRack* rack = parts.rack;

  ASSERT_EQ(rack->m_feedItemList.size(), 60u);
  // This is the number of slots in one layer, one per node, not the number of layers: slot i lies
  // over node i % 4 in layer i / 4. Slot 13 gives node 1, layer 3, which is 2.25 above the node;
  // slot 59 gives node 3, layer 14, at 10.5.
  EXPECT_EQ(rack->m_feedLayerCount, 4);
  const Vec3 node1 = rack->m_feedTraList[1]->position();
  const Vec3 node3 = rack->m_feedTraList[3]->position();
  EXPECT_EQ(rack->m_feedItemList[13].ItemPos(), node1 + Vec3(0.f, 3.f * 0.75f, 0.f)) << "slot 13: node 1, layer 3";
  EXPECT_EQ(rack->m_feedItemList[59].ItemPos(), node3 + Vec3(0.f, 14.f * 0.75f, 0.f)) << "the last slot tops layer 15";
  EXPECT_EQ(rack->m_feedItemList[0].ItemPos(), rack->m_feedTraList[0]->position()) << "layer 0 lies on the nodes";
  for (const AreaRackFeedItem& slot : rack->m_feedItemList) {
    ASSERT_NE(slot.m_itemFeed.get(), nullptr) << "every slot keeps a feed of its own";
    EXPECT_FALSE(slot.m_itemFeed->gameObject().activeSelf());
    EXPECT_TRUE(slot.IsFree());
  }
  EXPECT_FALSE(rack->CheckIsFeedFull());
}

TEST_F(RackStoreTest, NewFeedFillsTheLowestFreeSlotAndTheChickensEatFromTheTop) {
  racktest::RackParts parts = AddRack("Rack");
  Open();
  AreaRack* rack = parts.rack;
  const auto lying = [&](std::size_t slot) {
    const AreaRackFeedItem& item = rack->m_feedItemList[slot];
    return item.IsMoveComplete() && item.m_itemFeed->gameObject().activeSelf() &&
           item.m_itemFeed->transform().position() == item.ItemPos();
  };

  HandOver(rack, 1);
  EXPECT_TRUE(rack->m_feedItemList[0].IsMoving());
  ASSERT_TRUE(RunUntil([&] { return rack->m_isEat; }, 1.0)) << "a landed feed is taken at once";
  EXPECT_TRUE(rack->m_feedItemList[0].IsFree()) << "the only feed went to the eating point";
  EXPECT_FALSE(rack->m_feedItemList[0].m_itemFeed->gameObject().activeSelf());

  HandOver(rack, 3);
  // Forty frames, about 0.67 s, let all three land while the chickens are still on the first
  // feed's five seconds, so none is taken yet.
  Frames(40);
  for (std::size_t slot = 0; slot < 3; ++slot) EXPECT_TRUE(lying(slot)) << "slot " << slot;
  EXPECT_EQ(rack->m_nowFeedCount, 3);
  // The moving count keeps a feed after it has landed, so it equals the landed count once nothing
  // is in flight.
  EXPECT_EQ(rack->m_movingFeedCount, 3);

  ASSERT_TRUE(RunUntil([&] { return rack->m_nowFeedCount == 2; }, 6.0)) << "the next feed is taken after laying";
  EXPECT_TRUE(lying(0));
  EXPECT_TRUE(lying(1));
  EXPECT_TRUE(rack->m_feedItemList[2].IsFree()) << "the top feed leaves first";
  EXPECT_FALSE(rack->m_feedItemList[2].m_itemFeed->gameObject().activeSelf());

  HandOver(rack, 1);
  EXPECT_TRUE(rack->m_feedItemList[2].IsMoving()) << "the freed top slot is the lowest free one";
  EXPECT_TRUE(rack->m_feedItemList[3].IsFree());
}

TEST_F(RackStoreTest, TheLastSlotFillsTheStoreAndTheFirstFeedEatenOpensIt) {
  racktest::RackParts parts = AddRack("Rack");
  parts.rack->m_maxFeedCapacity = 6;
  Open();
  AreaRack* rack = parts.rack;

  HandOver(rack, 5);
  EXPECT_FALSE(rack->CheckIsFeedFull());
  HandOver(rack, 1);
  EXPECT_TRUE(rack->CheckIsFeedFull()) << "feeds in flight count";
  // Called directly because HandOver asserts that the store has room and would fail before
  // reaching the refusal.
  rack->SetPutFeed(rack->WorkerNavPoint());
  EXPECT_EQ(rack->m_movingFeedCount, 6) << "a hand-over to a full store is refused";

  ASSERT_TRUE(RunUntil([&] { return rack->m_isEat; }, 1.0));
  EXPECT_FALSE(rack->CheckIsFeedFull()) << "the feed taken to eat frees a slot";
  EXPECT_EQ(rack->m_movingFeedCount, 5);
}

}  // namespace

// The area manager: what it finds and starts, and the machines and racks it offers to workers.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "farm/areas/AreaCtrl.h"
#include "farm/areas/AreaUpgrade.h"
#include "farm/areas/AreaUpgrade_Unlock.h"
#include "farm/rack/AreaRack.h"
#include "game/farm/areas/AreaSceneFixture.h"
#include "platform/random/Random.h"

namespace {

using areatest::MachineOptions;
using areatest::TruckParts;

// Builds groups, racks, machines and trucks below the area manager and checks what start-up
// collects and whom the random draws offer. Each test lays out its scene and sets the fields
// first, then calls Open(), because the manager gathers its areas at that moment. After that a
// test moves colliders, fills stores or runs frames, and reads the lists, draws and purse. Unlock
// IDs differ within a test, one for each area that is given one.
class AreaMgrTest : public areatest::AreaSceneFixture {
 protected:
  AreaCtrl* AddGroup(const std::string& name, bool unlocked, int unlockID) {
    engine::GameObject* object = Child(areas, name);
    AreaCtrl* group = object->AddComponent<AreaCtrl>();
    group->m_isInitUnlock = unlocked;
    group->m_unlockID = unlockID;
    group->m_unlockPayTime = 0.f;
    group->m_lockObj = Child(object, "Lock");
    group->m_unlockObj = Child(object, "Unlock");
    return group;
  }

  // A rack whose store holds one feed, in the unlocked appearance of its group.
  static AreaRack* AddRack(AreaCtrl* group, const std::string& name, int unlockID, bool unlocked = true) {
    // The rack hangs below the group's unlocked appearance, so hiding that object also takes the
    // rack out of the active hierarchy.
    engine::GameObject* object = Child(group->m_unlockObj.get(), name);
    AreaRack* rack = object->AddComponent<AreaRack>();
    rack->m_isInitUnlock = unlocked;
    rack->m_unlockID = unlockID;
    rack->m_lockObj = Child(object, "Lock");
    rack->m_unlockObj = Child(object, "Unlock");
    rack->m_feedTraList.emplace_back(&Child(object, "Slot")->transform());
    // One slot and a capacity of one mean that a single SetPutFeed() makes the rack full; the draw
    // test depends on this.
    rack->m_maxFeedCapacity = 1;
    return rack;
  }
};

// Only areas active at start-up are found, every one below the manager; a locked group's racks
// start before the group hides them.
TEST_F(AreaMgrTest, StartUpFindsNamesAndStartsEveryActiveArea) {
  engine::GameObject* upgradeObject = Child(areas, "Upgrades");
  AreaUpgrade* upgrade = upgradeObject->AddComponent<AreaUpgrade>();
  AreaUpgrade_Unlock* station = Child(upgradeObject, "Chicken")->AddComponent<AreaUpgrade_Unlock>();
  station->m_unlockID = 300;
  station->m_isInitUnlock = false;
  station->m_unlockPrice = 250;
  upgrade->m_chickenUpgrade = station;
  AreaPick* first = AddMachine({.unlockID = 101}).machine;
  AreaPick* off = AddMachine({.unlockID = 102}).machine;
  AreaPick* second = AddMachine({.unlockID = 103}).machine;
  // Must happen before Open(). The machine sits between two active ones, so the later names show
  // that numbering follows the list and leaves no gap: 0 and 1, not 0 and 2.
  off->gameObject().SetActive(false);
  TruckParts truck;
  AddTruck(truck);
  AreaCtrl* lockedGroup = AddGroup("Locked", false, 400);
  AreaRack* hidden = AddRack(lockedGroup, "Rack", 401);
  AreaCtrl* openGroup = AddGroup("Open", true, 402);
  AreaRack* openRack = AddRack(openGroup, "Rack", 403);
  Open();

  EXPECT_EQ(areaManager->areaItem(), areaItem);
  EXPECT_EQ(areaManager->m_areaUpgrade.get(), upgrade);
  EXPECT_EQ(station->m_nowRemainPrice, 250);  // started: its state was loaded
  ASSERT_EQ(areaManager->m_areaPickList.size(), 2u);
  EXPECT_EQ(areaManager->m_areaPickList[0].get(), first);
  EXPECT_EQ(areaManager->m_areaPickList[1].get(), second);
  EXPECT_EQ(first->gameObject().name(), "AreaPick_0");
  EXPECT_EQ(second->gameObject().name(), "AreaPick_1");
  // The name given by the fixture and the empty store both show that start-up passed this machine
  // by.
  EXPECT_EQ(off->gameObject().name(), "Machine");
  EXPECT_TRUE(off->m_feedItemList.empty());
  ASSERT_EQ(areaManager->m_areaTruckList.size(), 1u);
  EXPECT_EQ(truck.truck->gameObject().name(), "AreaTruck_0");

  ASSERT_EQ(areaManager->m_ctrlList.size(), 2u);
  EXPECT_EQ(areaManager->m_ctrlList[0].get(), lockedGroup);
  ASSERT_EQ(lockedGroup->m_areaRackList.size(), 1u);
  EXPECT_EQ(lockedGroup->m_areaRackList[0].get(), hidden);
  EXPECT_EQ(hidden->m_feedItemList.size(), 1u);  // started
  EXPECT_FALSE(lockedGroup->m_unlockObj->activeSelf());
  // The rack itself was not switched off; it is inactive through its parent, the group's hidden
  // unlocked appearance.
  EXPECT_FALSE(hidden->gameObject().activeInHierarchy());
  EXPECT_EQ(openGroup->m_areaRackList[0].get(), openRack);
  EXPECT_TRUE(openRack->gameObject().activeInHierarchy());
}

TEST_F(AreaMgrTest, AWorkerIsSentOnlyToAnUnlockedMachineThatHoldsFeed) {
  AreaPick* producing = AddMachine({.unlockID = 101, .cycle = 0.1f}).machine;
  // With a cycle of 100 s this machine is unlocked but cannot produce within the 5 s the test
  // waits.
  AreaPick* idle = AddMachine({.unlockID = 102, .cycle = 100.f}).machine;
  AddMachine({.unlocked = false, .unlockID = 103, .cycle = 0.1f});
  Open();
  // No frame has run since the start, so no store holds feed and there is no candidate.
  EXPECT_EQ(areaManager->GetRandomPick(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return !producing->CheckIsEmpty(); }, 5.0));
  // The draw is random, so it is repeated; no frames run in between, which keeps the stores
  // unchanged.
  for (int i = 0; i < 50; ++i) ASSERT_EQ(areaManager->GetRandomPick(), producing);
  (void)idle;
}

// Each unlocked group first chooses one of its racks that are unlocked and not full, then one
// group's choice is taken: the group with one such rack is served half of the time.
TEST_F(AreaMgrTest, ARackIsDrawnPerGroupFirstThenAmongTheGroups) {
  AreaCtrl* small = AddGroup("Small", true, 400);
  AreaRack* alone = AddRack(small, "Alone", 401);
  AreaRack* lockedRack = AddRack(small, "Locked", 402, false);
  AreaCtrl* big = AddGroup("Big", true, 410);
  AreaRack* b1 = AddRack(big, "B1", 411);
  AreaRack* b2 = AddRack(big, "B2", 412);
  AreaRack* b3 = AddRack(big, "B3", 413);
  AreaRack* full = AddRack(big, "Full", 414);
  AreaCtrl* closed = AddGroup("Closed", false, 420);
  AreaRack* behindClosed = AddRack(closed, "Rack", 421);
  Open();
  // Fills the only slot, and the rack counts as full at once, before a frame runs.
  full->SetPutFeed(full->WorkerNavPoint());
  ASSERT_TRUE(full->CheckIsFeedFull());

  // A fixed seed makes the counts below the same on each run.
  engine::Random::Seed(7);
  std::map<const AreaRack*, int> drawn;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) ++drawn[areaManager->GetRandomRack()];
  EXPECT_EQ(drawn.count(nullptr), 0u);
  EXPECT_EQ(drawn.count(lockedRack), 0u);
  EXPECT_EQ(drawn.count(full), 0u);
  EXPECT_EQ(drawn.count(behindClosed), 0u);
  // Two groups qualify, so the lone rack gets 1/2 of the draws, about 2000 of 4000. A flat draw
  // over the four free racks would give it 1/4, far outside the tolerance.
  EXPECT_NEAR(drawn[alone] / static_cast<double>(kDraws), 0.5, 0.04);
  // Half of the draws go to the big group and a third of those to each free rack: 1/2 * 1/3 = 1/6,
  // about 667 draws.
  for (const AreaRack* rack : {b1, b2, b3}) EXPECT_NEAR(drawn[rack] / static_cast<double>(kDraws), 1.0 / 6.0, 0.03);

  // With these four filled too, no unlocked group has a free rack left.
  for (AreaRack* rack : {alone, b1, b2, b3}) rack->SetPutFeed(rack->WorkerNavPoint());
  EXPECT_EQ(areaManager->GetRandomRack(), nullptr);
}

// A group's plate does not ask who stands on it.
TEST_F(AreaMgrTest, AGroupsPlatePaysForAnyCollider) {
  AreaCtrl* group = AddGroup("Group", false, 400);
  group->m_unlockPrice = 30;
  group->m_unlockTCB = Zone(&group->gameObject(), "Plate", {0.f, 1.f, 4.f});
  engine::GameObject* cart = Child(areas, "Cart");  // untagged
  cart->transform().setPosition(kAway);
  cart->AddComponent<engine::BoxCollider>()->size = engine::Vec3{0.5f};
  cart->AddComponent<engine::Rigidbody>()->isKinematic = true;
  Open();
  const int before = Purse();
  cart->transform().setPosition(group->m_unlockTCB->transform().position());
  Frames(5);
  EXPECT_TRUE(group->m_isPay);
  // A pay time of 0 takes one coin per frame, so five frames cost five coins.
  EXPECT_EQ(Purse(), before - 5);
  cart->transform().setPosition(kAway);
  Frames(5);
  EXPECT_FALSE(group->m_isPay);
  EXPECT_EQ(Purse(), before - 5);
  // 30 - 5 = 25: what was paid stays credited after the cart has left.
  EXPECT_EQ(group->m_nowRemainPrice, 25);
}

}  // namespace

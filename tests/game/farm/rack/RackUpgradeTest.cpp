// Chicken upgrades at a rack: the laying time, the number of chickens (with the house level) and
// their type; a locked rack ignores them and builds from the levels current when it unlocks.
#include <gtest/gtest.h>

#include "data/tuning/DataMgr.h"
#include "game/farm/rack/RackFixture.h"

namespace {

using racktest::kFrame;
using racktest::RackFixture;

// Buys chicken upgrades through the data manager and checks what the racks make of them. Each test
// adds its racks, calls Open to start them, then mixes purchases with feeds handed over and runs
// frames until the rack's state changes. The level is shared by the racks, while the countdown,
// chickens, eggs and house belong to each rack, so the moment of purchase relative to feeding,
// laying and unlocking is what sets the tests apart. Timing is read from m_isEat, which is true
// from the taking of a feed until its eggs are laid.
constexpr double kOneFrame = kFrame + 1e-4;

// A failed ASSERT in Buy or ExpectOnPlaces leaves only that helper; the calling test records the
// failure and runs on.
class RackUpgradeTest : public RackFixture {
 protected:
  // The level must rise by exactly one, so a purchase that changes nothing fails here and not
  // later as a puzzling rack state.
  void Buy(ELevelType type) {
    const int before = game->dataMgr()->GetLevel(type);
    game->dataMgr()->Upgrade(type);
    ASSERT_EQ(game->dataMgr()->GetLevel(type), before + 1);
  }

  // Seconds from the frame a feed is taken to the frame its eggs are laid.
  double LayingTime(AreaRack* rack) {
    // Call this while the chickens are not eating: with m_isEat already true the start would be
    // taken mid-countdown and the result come out short. A wait that runs out gives -1, which no
    // expected time matches.
    if (!RunUntil([&] { return rack->m_isEat; }, 8.0)) return -1.0;
    const double taken = engine::Time::time();
    if (!RunUntil([&] { return !rack->m_isEat; }, 8.0)) return -1.0;
    return engine::Time::time() - taken;
  }

  // Every chicken stands on its place of the house level shown, as that place sets it.
  static void ExpectOnPlaces(const AreaRack* rack, const engine::GameObject* houseLevel) {
    // The place list must have been switched to this house level too, not just the chickens moved.
    // The loop below covers only the chickens present, so callers check their number themselves.
    ASSERT_EQ(rack->m_chickenTraList.size(), static_cast<std::size_t>(houseLevel->transform().childCount()));
    for (std::size_t k = 0; k < rack->m_chickenList.size(); ++k) {
      const engine::Transform& chicken = rack->m_chickenList[k]->transform();
      const engine::Transform* place = houseLevel->transform().GetChild(static_cast<int>(k));
      EXPECT_EQ(rack->m_chickenTraList[k].get(), place);
      EXPECT_EQ(chicken.position(), place->position()) << "chicken " << k;
      EXPECT_NEAR(engine::math::Angle(chicken.forward(), place->forward()), 0.f, 0.01f) << "chicken " << k;
      EXPECT_EQ(chicken.localScale(), place->localScale()) << "chicken " << k;
    }
  }
};

TEST_F(RackUpgradeTest, AFasterLayingTimeBoughtMidCountdownKeepsItAndTheNextFeedUsesIt) {
  racktest::RackParts parts = AddRack("Rack");
  Open();
  AreaRack* rack = parts.rack;

  // Two feeds: the first runs through the purchase, the second is there for LayingTime to measure
  // without another hand-over.
  HandOver(rack, 2);
  ASSERT_TRUE(RunUntil([&] { return rack->m_isEat; }, 1.0));
  const double taken = engine::Time::time();
  world().RunFor(1.0);
  Buy(ELevelType::Chicken_CreateEggTime);
  // The rack's stored time changes at once, yet the countdown already running must still end after
  // 5 s, with 4 s left at this point.
  EXPECT_FLOAT_EQ(rack->m_createEggTime, 3.f);
  ASSERT_TRUE(RunUntil([&] { return !rack->m_isEat; }, 6.0));
  // The state is sampled once a frame, so a change may be seen up to a frame late; kOneFrame
  // allows that plus a little rounding.
  EXPECT_NEAR(engine::Time::time() - taken, 5.0, kOneFrame) << "the running countdown is not shortened";
  EXPECT_NEAR(LayingTime(rack), 3.0, kOneFrame) << "the following feed";
}

TEST_F(RackUpgradeTest, AFasterLayingTimeBoughtWhileTheChickensRestAppliesToTheNextFeed) {
  racktest::RackParts parts = AddRack("Rack");
  Open();
  AreaRack* rack = parts.rack;
  Buy(ELevelType::Chicken_CreateEggTime);
  HandOver(rack, 1);
  EXPECT_NEAR(LayingTime(rack), 3.0, kOneFrame);
}

TEST_F(RackUpgradeTest, MoreChickensReplaceEveryChickenInTheNextHouseAndKeepTheRacksState) {
  racktest::RackParts parts = AddRack("Rack");
  Open();
  AreaRack* rack = parts.rack;
  // Plain pointers are enough to look at the old chickens later, because they are switched off for
  // reuse and not destroyed.
  std::vector<ChickenBase*> before;
  for (const auto& chicken : rack->m_chickenList) before.push_back(chicken.get());
  ASSERT_EQ(before.size(), 3u);
  ExpectOnPlaces(rack, parts.houseLevel1);

  HandOver(rack, 1);
  // The purchase has to fall in the middle of a meal, so that the new chickens have an eating
  // state to take over.
  ASSERT_TRUE(RunUntil([&] { return rack->m_nowChickenState == EChickenState::Eat; }, 2.0));
  EXPECT_EQ(parts.upgradeFx->playCount(), 0);
  Buy(ELevelType::Chicken_Number);

  ASSERT_EQ(rack->m_chickenList.size(), 5u);
  // The new chickens are checked to be active below, so an inactive old one also proves that none
  // of the first three was kept.
  for (ChickenBase* old : before) EXPECT_FALSE(old->gameObject().activeSelf()) << "back in the pool";
  EXPECT_TRUE(parts.houseLevel2->activeSelf());
  EXPECT_FALSE(parts.houseLevel1->activeSelf());
  EXPECT_EQ(parts.upgradeFx->playCount(), 1) << "the house shows its upgrade";
  ExpectOnPlaces(rack, parts.houseLevel2);
  for (const auto& chicken : rack->m_chickenList) {
    EXPECT_TRUE(chicken->gameObject().activeSelf());
    EXPECT_EQ(chicken->m_nowState, EChickenState::Eat);
    EXPECT_EQ(chicken->m_anim->GetInteger("State"), 1) << "the new chickens eat on";
    EXPECT_EQ(chicken->ChickenLevel(), 1);
  }
  EXPECT_EQ(rack->m_nowChickenState, EChickenState::Eat);

  // The feed was taken with three chickens and lays five eggs: the count comes from the chickens
  // present when the countdown ends. The stack is read as soon as it fills, before eggs leave for
  // the boxes.
  ASSERT_TRUE(RunUntil([&] { return !rack->m_eggStack.empty(); }, 6.0));
  EXPECT_EQ(rack->m_eggStack.size(), 5u) << "every chicken lays";
}

TEST_F(RackUpgradeTest, ANewChickenTypeShowsItsModelInTheRacksState) {
  racktest::RackParts parts = AddRack("Rack");
  Open();
  AreaRack* rack = parts.rack;
  Buy(ELevelType::Chicken_Type);
  ASSERT_EQ(rack->m_chickenList.size(), 3u);
  for (const auto& chicken : rack->m_chickenList) {
    EXPECT_EQ(chicken->ChickenLevel(), 2);
    EXPECT_FALSE(chicken->transform().Find("Type1")->gameObject().activeSelf());
    EXPECT_TRUE(chicken->transform().Find("Type2")->gameObject().activeSelf());
    // The animator reference must move to the model now shown; otherwise the states would go on
    // being set on the hidden one.
    EXPECT_EQ(chicken->m_anim.get(), chicken->transform().Find("Type2")->gameObject().GetComponent<engine::Animator>());
    EXPECT_EQ(chicken->m_anim->GetInteger("State"), 3) << "the new model rests like the rack";
  }
  HandOver(rack, 1);
  ASSERT_TRUE(RunUntil([&] { return !rack->m_eggStack.empty(); }, 7.0));
  for (const auto& egg : rack->m_eggStack) EXPECT_EQ(egg->CreateMoenyPrice(), 20) << "eggs of the new type";
}

// Eggs laid before the chicken type is bought are boxed as what was laid (shown and paid as type
// 1), even though they reach the boxes after the chickens changed; the next feed's eggs are type 2.
TEST_F(RackUpgradeTest, EggsOnTheConveyorWhenANewChickenTypeIsBoughtKeepTheTypeThatLaidThem) {
  racktest::RackParts parts = AddRack("Rack");
  Open();
  AreaRack* rack = parts.rack;
  HandOver(rack, 1);
  // Stops once the three eggs are laid but not yet boxed, so the purchase lands between laying and
  // boxing.
  ASSERT_TRUE(RunUntil([&] { return !rack->m_eggStack.empty(); }, 7.0));
  Buy(ELevelType::Chicken_Type);
  ASSERT_EQ(rack->m_chickenList.front()->ChickenLevel(), 2);
  ASSERT_TRUE(RunUntil([&] { return EggsInBoxes(rack) == 3; }, 6.0));
  const Box* first = rack->m_arrangeBoxesList.front().get();
  for (int slot = 0; slot < 3; ++slot) {
    const EggBase* egg = first->eggList[static_cast<std::size_t>(slot)].get();
    EXPECT_EQ(egg->EggLevel(), 1) << "slot " << slot;
    EXPECT_EQ(egg->CreateMoenyPrice(), 10) << "slot " << slot;
    EXPECT_TRUE(egg->transform().Find("Level1")->gameObject().activeSelf()) << "slot " << slot;
  }

  HandOver(rack, 1);
  // Three old eggs and three new ones in boxes of four: the first new egg takes slot 3 of the
  // first box, the other two take slots 0 and 1 of the second.
  ASSERT_TRUE(RunUntil([&] { return EggsInBoxes(rack) == 6; }, 15.0));
  const Box* second = rack->m_arrangeBoxesList.back().get();
  // Had no second box been started, back() would still be the first one and the slots read below
  // would hold old eggs.
  ASSERT_NE(second, first);
  EXPECT_EQ(first->eggList[3]->EggLevel(), 2) << "the fourth slot holds the first egg of the new type";
  for (int slot = 0; slot < 2; ++slot) EXPECT_EQ(second->eggList[static_cast<std::size_t>(slot)]->EggLevel(), 2);
}

TEST_F(RackUpgradeTest, ALockedRackIgnoresUpgradesAndBuildsFromTheLevelsOfTheMomentItUnlocks) {
  racktest::RackParts locked = AddRack("Locked", {.unlocked = false, .price = 10, .unlockID = 1});
  // The open rack is the control: its five chickens show that the purchases reached the racks, so
  // the locked one's stillness is its own doing.
  racktest::RackParts open = AddRack("Open", {.unlockID = 2, .position = {20.f, 0.f, 0.f}});
  Open();
  AreaRack* rack = locked.rack;
  ASSERT_FALSE(rack->IsUnlock());
  EXPECT_TRUE(rack->m_chickenList.empty());
  EXPECT_TRUE(locked.houseLevel1->activeSelf());

  Buy(ELevelType::Chicken_Number);
  Buy(ELevelType::Chicken_Type);
  Buy(ELevelType::Chicken_CreateEggTime);
  EXPECT_TRUE(rack->m_chickenList.empty()) << "a locked rack has no chickens to change";
  EXPECT_EQ(locked.upgradeFx->playCount(), 0);
  EXPECT_TRUE(locked.houseLevel1->activeSelf());
  EXPECT_EQ(open.rack->m_chickenList.size(), 5u) << "an open rack follows every upgrade";

  // Unlocks directly, without the farmer paying the price on the plate.
  rack->SetUnlock();
  ASSERT_TRUE(rack->IsUnlock());
  EXPECT_TRUE(locked.houseAnim->IsInState("Unlock"));
  ASSERT_EQ(rack->m_chickenList.size(), 5u);
  EXPECT_TRUE(locked.houseLevel2->activeSelf());
  EXPECT_FALSE(locked.houseLevel1->activeSelf());
  // The second house appears here as part of building, so its upgrade effect must stay silent,
  // unlike when an open rack gains chickens.
  EXPECT_EQ(locked.upgradeFx->playCount(), 0) << "built, not upgraded";
  ExpectOnPlaces(rack, locked.houseLevel2);
  for (const auto& chicken : rack->m_chickenList) {
    EXPECT_EQ(chicken->ChickenLevel(), 2);
    EXPECT_EQ(chicken->m_nowState, EChickenState::Rest);
  }
  EXPECT_FLOAT_EQ(rack->m_createEggTime, 3.f);
  // The stored time is also proved in use: the first feed after unlocking takes 3 s, not 5.
  HandOver(rack, 1);
  EXPECT_NEAR(LayingTime(rack), 3.0, kOneFrame);
}

}  // namespace

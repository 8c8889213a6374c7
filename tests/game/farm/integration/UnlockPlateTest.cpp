// Price plates on Farm_01, stood on with the stick: the purse pays the area's step every frame until
// it unlocks; stepping off stops the payment and keeps what was paid; an unlocked group's racks work.
#include <gtest/gtest.h>

#include "game/farm/integration/FarmPlay.h"
#include "game/farm/integration/FarmSceneFixture.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/camera/Camera.h"
#include "platform/view/WorldText.h"

namespace farmtest {
namespace {

class UnlockPlateTest : public FarmSceneTest {
 protected:
  void SetUp() override {
    FarmSceneTest::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to stop by itself
    // before loading a farm.
    if (IsSkipped()) return;
    game_ = LoadFarm("Farm_01");
    ASSERT_NE(game_, nullptr);
    play_ = std::make_unique<FarmPlay>(world(), *game_);
  }
  AreaCtrl& Group(int i) { return *play_->areas().m_ctrlList.at(static_cast<std::size_t>(i)).get(); }

  GameMgr* game_ = nullptr;
  std::unique_ptr<FarmPlay> play_;
};

TEST_F(UnlockPlateTest, StandingOnAPlatePaysTheStepEveryFrameAndSteppingOffStopsIt) {
  AreaRack& rack = *Group(0).m_areaRackList.at(1).get();
  ASSERT_FALSE(rack.IsUnlock());
  const int price = rack.m_unlockPrice;
  game_->goldMgr()->AddGold(EGoldType::Coin, 1000);
  TriggerCallBack& plate = *rack.m_unlockTCB.get();

  // Onto the plate: from the first paying frame on, every frame takes exactly one step.
  ASSERT_TRUE(play_->GoTo(FarmPlay::Ground(plate.transform()), 0.3f));
  // Arriving within 0.3 of the centre may come before the first payment, so the baselines below
  // are taken only once paying has begun.
  ASSERT_TRUE(play_->walker().WaitUntil([&] { return rack.m_isPay; }, 1.0)) << "standing on the plate did not start paying";
  const int step = rack.m_singleUnlockPay;
  ASSERT_GE(step, 1);
  int before = rack.m_nowRemainPrice;
  int purse = play_->Coins();
  // Needs at least 20 full steps still owed and in the purse at this point; a smaller final
  // payment would break the equality.
  for (int frame = 0; frame < 20; ++frame) {
    Frames(1);
    EXPECT_EQ(rack.m_nowRemainPrice, before - step) << "frame " << frame;
    EXPECT_EQ(play_->Coins(), purse - step) << "frame " << frame;
    EXPECT_EQ(rack.m_remainPriceTx.get()->text(), std::to_string(rack.m_nowRemainPrice));
    before = rack.m_nowRemainPrice;
    purse = play_->Coins();
  }

  // Off the plate: the payment stops and what was paid stays paid.
  ASSERT_TRUE(play_->walker().WalkTo(FarmPlay::Ground(plate.transform()) + engine::Vec3(2.5f, 0.f, 0.f)));
  // Taken after the walk, because he goes on paying until his body leaves the plate.
  const int kept = rack.m_nowRemainPrice;
  const int coins = play_->Coins();
  EXPECT_LT(kept, price);
  EXPECT_FALSE(rack.m_isPay);
  Frames(60);
  EXPECT_EQ(rack.m_nowRemainPrice, kept);
  EXPECT_EQ(play_->Coins(), coins);
  EXPECT_FALSE(rack.IsUnlock());

  // Back on it: it pays the rest and the rack opens, its working zones with it.
  ASSERT_TRUE(play_->StandOnPlate(rack, plate));
  EXPECT_TRUE(rack.IsUnlock());
  EXPECT_EQ(rack.m_nowRemainPrice, 0);
  // Both visits together cost exactly the price: nothing is charged twice and nothing paid earlier
  // is lost.
  EXPECT_EQ(play_->Coins(), 1000 - price);
  EXPECT_FALSE(rack.m_lockObj.get()->activeInHierarchy());
  EXPECT_TRUE(rack.m_unlockObj.get()->activeInHierarchy());
  EXPECT_FALSE(rack.m_chickenList.empty()) << "an unlocked rack builds its chickens";
}

TEST_F(UnlockPlateTest, ThePlateFillsAsItIsPaidCoinsFlyOntoItAndThePriceShowsBesideTheFarmer) {
  AreaRack& rack = *Group(0).m_areaRackList.at(1).get();
  TriggerCallBack& plate = *rack.m_unlockTCB.get();
  engine::Transform* fill = plate.transform().Find("Fill");
  ASSERT_NE(fill, nullptr);
  EXPECT_FALSE(fill->gameObject().activeInHierarchy()) << "nothing paid, nothing filled";
  game_->goldMgr()->AddGold(EGoldType::Coin, 1000);
  ASSERT_TRUE(play_->GoTo(FarmPlay::Ground(plate.transform()), 0.3f));
  ASSERT_TRUE(play_->walker().WaitUntil([&] { return rack.m_isPay && rack.PayCoinsInFlight() > 0; }, 1.0));

  // The fill covers the part paid, growing from the plate's near edge; coins leave the farmer.
  const engine::Vec3 from = game_->playerMgr()->player()->GetMoneyFlyPos();
  float lastShare = 0.f;
  bool sawCoinBetween = false;
  for (int frame = 0; frame < 30 && !rack.IsUnlock(); ++frame) {
    Frames(1);
    const float share = rack.PaidShare();
    EXPECT_GT(share, lastShare);
    EXPECT_NEAR(fill->localScale().z, share, 1e-5f);
    EXPECT_LT(fill->localPosition().z, 0.f) << "the fill starts at the edge nearest the camera";
    lastShare = share;
    for (int i = 0; i < 4; ++i) {
      const engine::Transform* coin = plate.transform().Find("PayCoins")->GetChild(i);
      if (!coin->gameObject().activeInHierarchy()) continue;
      const engine::Vec3 at = coin->position();
      sawCoinBetween |= at.y > plate.transform().position().y + 0.2f && glm::distance(at, from) > 0.05f;
    }
  }
  EXPECT_TRUE(sawCoinBetween) << "no coin in the air between the farmer and the plate";

  // The price is not under the farmer: its place on screen lies outside his body's.
  const engine::Camera& camera = *engine::Camera::main();
  const engine::WorldText& label = *rack.m_remainPriceTx.get();
  const engine::Vec3 text = camera.WorldToScreenPoint(label.transform().TransformPoint(label.offset()));
  const engine::Vec3 feet = game_->playerMgr()->player()->transform().position();
  engine::Vec2 lo(1e9f), hi(-1e9f);
  for (const engine::Vec3 corner : {engine::Vec3(-0.4f, 0.f, -0.4f), engine::Vec3(0.4f, 0.f, -0.4f),
                                    engine::Vec3(-0.4f, 1.85f, 0.4f), engine::Vec3(0.4f, 1.85f, 0.4f),
                                    engine::Vec3(-0.4f, 1.85f, -0.4f), engine::Vec3(0.4f, 0.f, 0.4f)}) {
    const engine::Vec3 s = camera.WorldToScreenPoint(feet + corner);
    lo = glm::min(lo, engine::Vec2(s));
    hi = glm::max(hi, engine::Vec2(s));
  }
  EXPECT_FALSE(text.x > lo.x && text.x < hi.x && text.y > lo.y && text.y < hi.y)
      << "the price at " << text.x << ", " << text.y << " is behind the farmer";

  // Off the plate: the coins in the air land, the fill keeps what was paid, and comes back so.
  ASSERT_TRUE(play_->walker().WalkTo(FarmPlay::Ground(plate.transform()) + engine::Vec3(2.5f, 0.f, 0.f)));
  Frames(30);
  EXPECT_EQ(rack.PayCoinsInFlight(), 0);
  ASSERT_FALSE(rack.IsUnlock());
  const float kept = rack.PaidShare();
  EXPECT_NEAR(fill->localScale().z, kept, 1e-5f);
  LoseFocus();
  Restart();
  game_ = LoadFarm("Farm_01");
  ASSERT_NE(game_, nullptr);
  play_ = std::make_unique<FarmPlay>(world(), *game_);
  AreaRack& again = *Group(0).m_areaRackList.at(1).get();
  const engine::Transform* shown = again.m_unlockTCB.get()->transform().Find("Fill");
  EXPECT_TRUE(shown->gameObject().activeInHierarchy());
  EXPECT_NEAR(shown->localScale().z, kept, 1e-5f) << "a part paid before is shown after a restart";
}

TEST_F(UnlockPlateTest, AnEmptiedPurseStopsPaymentUntilTheFarmerStepsOnAgain) {
  AreaRack& rack = *Group(0).m_areaRackList.at(1).get();
  game_->goldMgr()->AddGold(EGoldType::Coin, 30);
  // True here doesn't mean unlocked: standing also ends when the purse is empty, which is the case
  // wanted with only 30 coins.
  ASSERT_TRUE(play_->StandOnPlate(rack, *rack.m_unlockTCB.get()));
  EXPECT_FALSE(rack.IsUnlock());
  EXPECT_EQ(rack.m_nowRemainPrice, rack.m_unlockPrice - 30);
  EXPECT_EQ(play_->Coins(), 0);
  game_->goldMgr()->AddGold(EGoldType::Coin, 500);
  // Only frames pass and the stick isn't used, so he stays on the plate and no new entry can
  // restart the payment.
  Frames(30);
  EXPECT_EQ(play_->Coins(), 500) << "coins that arrive while the farmer stays do not resume the payment";
}

TEST_F(UnlockPlateTest, ANewlyUnlockedGroupShowsItsRacksAndTheirChickensLay) {
  AreaCtrl& group = Group(1);
  ASSERT_FALSE(group.IsUnlock());
  AreaRack& rack = *group.m_areaRackList.at(0).get();
  EXPECT_FALSE(rack.gameObject().activeInHierarchy()) << "a locked group hides its racks";
  game_->goldMgr()->AddGold(EGoldType::Coin, group.m_unlockPrice);

  ASSERT_TRUE(play_->StandOnPlate(group, *group.m_unlockTCB.get()));
  ASSERT_TRUE(group.IsUnlock());
  EXPECT_TRUE(rack.gameObject().activeInHierarchy());
  ASSERT_TRUE(rack.IsUnlock()) << "the group's first rack comes open with it";
  EXPECT_FALSE(group.m_areaRackList.at(1).get()->IsUnlock());

  AreaPick& machine = *play_->areas().m_areaPickList.at(0).get();
  ASSERT_TRUE(play_->FetchFeed(machine, 2));
  // The shortest way from the machine runs in front of the first group's front rack, through its
  // feed zone, which would take a sack: go by the lane behind it, as a player would.
  const AreaRack& inTheWay = *Group(0).m_areaRackList.at(0).get();
  ASSERT_TRUE(play_->GoTo(FarmPlay::Ground(inTheWay.transform()) + engine::Vec3(0.f, 0.f, 3.f)));
  ASSERT_TRUE(play_->DeliverFeed(rack));
  EXPECT_EQ(inTheWay.m_movingFeedCount, 0) << "a sack went to the first group's rack on the way";
  const int eggs = 2 * static_cast<int>(rack.m_chickenList.size());
  EXPECT_TRUE(play_->walker().WaitUntil([&] { return FarmPlay::EggsInBoxes(rack) == eggs; }, 30.0))
      << "the new group's rack did not turn two sacks into " << eggs << " eggs";
}

TEST_F(UnlockPlateTest, ANewlyUnlockedGroupsRacksStandInTheWorkersWay) {
  AreaCtrl& group = Group(1);
  // Copied before the unlock, so both path queries use the same end points.
  const engine::Vec3 rack = group.m_areaRackList.at(0).get()->transform().position();
  // From in front of the group's first rack straight through it to behind it.
  const engine::Vec3 from = rack + engine::Vec3(0.f, 0.f, -3.f);
  const engine::Vec3 to = rack + engine::Vec3(0.f, 0.f, 2.5f);
  // Fetches the mesh on every call, so the second query sees the one in use after the unlock. Two
  // corners are just the start and the end, a straight line; a third means a bend. With no mesh
  // the path stays empty, and its size of 0 fails either comparison too.
  const auto corners = [&] {
    std::vector<engine::Vec3> path;
    const engine::NavMesh* mesh = engine::NavMeshSystem::Get().mesh();
    EXPECT_TRUE(mesh && mesh->FindPath(from, to, path));
    return path.size();
  };
  EXPECT_EQ(corners(), 2u) << "a locked group's hidden racks block nobody";
  game_->goldMgr()->AddGold(EGoldType::Coin, group.m_unlockPrice);
  ASSERT_TRUE(play_->StandOnPlate(group, *group.m_unlockTCB.get()));
  // The same line, 3 in front of the rack to 2.5 behind it, must now bend around it.
  EXPECT_GT(corners(), 2u) << "workers' paths must go round the racks the group just showed";
}

}  // namespace
}  // namespace farmtest

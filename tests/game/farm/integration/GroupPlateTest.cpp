// A rack group's price plate pays for any collider that enters it. On every farm the farmer's wide
// coin pick-up stays off the plates: payment starts when his body steps on and stops when it steps
// off, once each, and the pick-up reaching a plate on its own starts nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GameLayers.h"
#include "core/NameCenter.h"
#include "farm/areas/AreaCtrl.h"
#include "farm/rack/AreaRack.h"
#include "farm/rack/ChickenBase.h"
#include "game/farm/integration/FarmPlay.h"
#include "game/farm/integration/FarmSceneFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace farmtest {
namespace {

class GroupPlateTest : public FarmSceneTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    FarmSceneTest::SetUp();
    if (IsSkipped()) return;
    game_ = LoadFarm(GetParam());
    ASSERT_NE(game_, nullptr);
    play_ = std::make_unique<FarmPlay>(world(), *game_);
    group_ = play_->areas().m_ctrlList.at(1).get();
    ASSERT_FALSE(group_->IsUnlock()) << "every farm's second group starts locked";
    plate_ = group_->m_unlockTCB.get();
    // Every call that reaches the plate's handlers starts or stops the payment.
    plate_->m_onTriggerEnter = [this, enter = plate_->m_onTriggerEnter](engine::Collider& other) {
      ++enters_;
      enter(other);
    };
    plate_->m_onTriggerExit = [this, exit = plate_->m_onTriggerExit](engine::Collider& other) {
      ++exits_;
      exit(other);
    };
    game_->goldMgr()->AddGold(EGoldType::Coin, group_->m_unlockPrice);
  }

  // On the ground `distance` in front of the plate's centre (the side away from the group's racks).
  engine::Vec3 InFront(float distance) const {
    return FarmPlay::Ground(plate_->transform()) - engine::Vec3(0.f, 0.f, distance);
  }

  // The farmer's coin pick-up volume.
  const engine::SphereCollider& Collector() const {
    const engine::GameObject* collector = engine::GameObject::FindWithTag(NameCenter::MoneyCollector);
    EXPECT_NE(collector, nullptr);
    return *collector->GetComponent<engine::SphereCollider>();
  }

  GameMgr* game_ = nullptr;
  std::unique_ptr<FarmPlay> play_;
  AreaCtrl* group_ = nullptr;
  TriggerCallBack* plate_ = nullptr;
  int enters_ = 0;
  int exits_ = 0;
};

TEST_P(GroupPlateTest, TheCoinPickUpReachingTheGroupPlateAloneStartsNoPayment) {
  // Near enough for the pick-up (radius 1.1) to reach over the plate's edge, too far for his body.
  ASSERT_TRUE(play_->GoTo(InFront(1.75f), 0.15f));
  play_->walker().Wait(0.5);
  const engine::SphereCollider& collector = Collector();
  const std::vector<engine::Collider*> reached =
      engine::Physics::OverlapSphere(collector.transform().TransformPoint(collector.center), collector.radius,
                                     1 << GameLayers::kUnlockPlate);
  ASSERT_NE(std::find(reached.begin(), reached.end(), plate_->gameObject().GetComponent<engine::Collider>()),
            reached.end())
      << "the pick-up must reach into the plate's volume for this to show anything";

  EXPECT_EQ(enters_, 0);
  EXPECT_FALSE(group_->m_isPay);
  EXPECT_EQ(group_->m_nowRemainPrice, group_->m_unlockPrice);
  EXPECT_EQ(play_->Coins(), group_->m_unlockPrice);
}

TEST_P(GroupPlateTest, WalkingOntoAndOffTheGroupPlateStartsAndStopsPaymentOnceEach) {
  ASSERT_TRUE(play_->GoTo(InFront(2.5f), 0.3f));
  ASSERT_EQ(enters_, 0);

  ASSERT_TRUE(play_->walker().WalkTo(FarmPlay::Ground(plate_->transform()), 0.3f));
  ASSERT_TRUE(play_->walker().WaitUntil([&] { return group_->m_isPay; }, 1.0));
  EXPECT_EQ(enters_, 1);
  EXPECT_EQ(exits_, 0);

  ASSERT_TRUE(play_->walker().WalkTo(InFront(2.5f), 0.3f));
  EXPECT_EQ(enters_, 1);
  EXPECT_EQ(exits_, 1);
  EXPECT_FALSE(group_->m_isPay);
  EXPECT_FALSE(group_->IsUnlock());
  const int kept = group_->m_nowRemainPrice;
  EXPECT_LT(kept, group_->m_unlockPrice);
  play_->walker().Wait(0.5);
  EXPECT_EQ(group_->m_nowRemainPrice, kept) << "nothing is paid once he is off the plate";
}

TEST_P(GroupPlateTest, TheChickensOfALockedGroupShowOnlyOnceItOpens) {
  // The chickens of the group's racks, and how many of them show.
  const auto count = [this](bool shownOnly) {
    int n = 0;
    for (const auto& ref : group_->m_areaRackList)
      if (const AreaRack* rack = ref.get())
        for (const auto& chicken : rack->m_chickenList)
          if (const ChickenBase* c = chicken.get()) n += !shownOnly || c->gameObject().activeInHierarchy() ? 1 : 0;
    return n;
  };
  ASSERT_GT(count(false), 0) << "the group's open racks have their chickens placed";
  EXPECT_EQ(count(true), 0) << "none shows while the group is locked";
  group_->SetUnlock();
  Frames(1);
  EXPECT_EQ(count(true), count(false)) << "all show once it opens";
}

INSTANTIATE_TEST_SUITE_P(Farms, GroupPlateTest, ::testing::Values("Farm_01", "Farm_02", "Farm_03"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace farmtest

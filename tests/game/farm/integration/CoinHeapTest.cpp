// Coins from the shipped template: a heap of them on the floor makes no trigger contact among
// themselves (each coin would otherwise pair with every other), a thrown coin still lands on the
// floor, and the farmer's coin pick-up still collects a coin it reaches.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/NameCenter.h"
#include "game/farm/integration/FarmPlay.h"
#include "game/farm/integration/FarmSceneFixture.h"
#include "goods/EggMoney.h"
#include "goods/MoneyRotate.h"
#include "platform/content/Instantiate.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace farmtest {
namespace {

class CoinHeapTest : public FarmSceneTest {
 protected:
  void SetUp() override {
    FarmSceneTest::SetUp();
    if (IsSkipped()) return;
    game_ = LoadFarm("Farm_01");
    ASSERT_NE(game_, nullptr);
    engine::TemplateLibrary* library = engine::TemplateLibrary::Find();
    ASSERT_NE(library, nullptr);
    coinTemplate_ = library->Get("templates/Coin.json");
    ASSERT_NE(coinTemplate_, nullptr);
  }
  EggMoney* Coin(const engine::Vec3& at) {
    engine::GameObject* copy = engine::Instantiate(*coinTemplate_);
    copy->SetActive(true);
    copy->transform().setPosition(at);
    return copy->GetComponent<EggMoney>();
  }

  GameMgr* game_ = nullptr;
  engine::GameObject* coinTemplate_ = nullptr;
};

TEST_F(CoinHeapTest, AHeapPairsNoCoinWithAnotherAndTheFarmerStillPicksThemUp) {
  // Far from the farmer, every zone and each other's reach but for the heap itself.
  const engine::Vec3 heap{-15.f, 0.2f, -12.f};
  Frames(3);
  const std::size_t contactsBefore = engine::PhysicsSystem::Get().triggerContactCount();
  std::vector<EggMoney*> coins;
  for (int i = 0; i < 24; ++i) coins.push_back(Coin(heap + engine::Vec3(0.05f * (i % 5), 0.f, 0.05f * (i / 5))));
  Frames(3);
  EXPECT_EQ(engine::PhysicsSystem::Get().triggerContactCount(), contactsBefore) << "coins of a heap meet no other coin";

  // The farmer's pick-up reaches them: each is collected once.
  engine::GameObject* farmer = engine::GameObject::FindWithTag(NameCenter::Player);
  ASSERT_NE(farmer, nullptr);
  FarmPlay play(world(), *game_);
  ASSERT_TRUE(play.GoTo({heap.x, 0.f, heap.z}, 0.6f));
  Frames(3);
  for (EggMoney* coin : coins) EXPECT_TRUE(coin->gameObject().GetComponent<MoneyRotate>()->hasBeenCollected);

  // A coin thrown up lands on the floor.
  EggMoney* thrown = Coin({-15.f, 3.f, 10.f});
  engine::Rigidbody* body = thrown->gameObject().GetComponent<engine::Rigidbody>();
  body->isKinematic = false;
  body->velocity = {0.f, 2.f, 0.f};
  Frames(120);
  EXPECT_TRUE(thrown->gameObject().GetComponent<MoneyRotate>()->hasCollidedWithGround);
  EXPECT_NEAR(thrown->transform().position().y, MoneyRotate::kFloorHeight, 1e-4f);
}

}  // namespace
}  // namespace farmtest

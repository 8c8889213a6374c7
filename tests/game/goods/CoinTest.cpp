/*
 * Coins taken from a pool are dropped, caught or sent to the farmer, and the tests follow them
 * frame by frame until they lie spinning, are back in the pool or have arrived. Landing and
 * catching both stop the fall and switch off the solid collider, but only a catch pays into the
 * purse and returns the coin. A coin that has landed can still be caught through its trigger, and
 * further touches during a collection must not pay again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/player/Player.h"
#include "actors/player/PlayerMove.h"
#include "actors/player/PlayerPick.h"
#include "core/GameParts.h"
#include "core/NameCenter.h"
#include "game/goods/GoodsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "runtime/pool/PoolMgr.h"

namespace {

using engine::Vec3;

class CoinTest : public farmtest::GoodsFixture {
 protected:
  CoinTest() {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->setTag(NameCenter::Floor);
    // The box is 1 high and centred at -0.5, so the floor's upper face lies at y = 0.
    floor->transform().setPosition({0.f, -0.5f, 0.f});
    floor->AddComponent<engine::BoxCollider>()->size = Vec3{40.f, 1.f, 40.f};

    EggMoney* templ = MakeCoin(15);
    templ->gameObject().SetActive(false);
    // Two coins are prepared and one is taken out, so a SleepCount of 2 later means that this coin
    // is back, and back only once.
    pool = game->poolMgr()->CreatePool(templ, nullptr, 2);
    coin = game->poolMgr()->GetPoolObj(templ);
    rotate = coin->gameObject().GetComponent<MoneyRotate>();
    body = coin->gameObject().GetComponent<engine::Rigidbody>();
    // The coin carries two sphere colliders: the first is the solid one that rests on the floor,
    // the second the trigger that notices the pick-up.
    solid = coin->gameObject().GetComponents<engine::SphereCollider>()[0];
    rotate->collidedWithGroundAction = [this] { ++landings; };
  }

  // A volume of the farmer's coin pick-up around `at`.
  engine::BoxCollider* Collector(const Vec3& at, const Vec3& size) {
    engine::GameObject* go = engine::GameObject::Create("MoneyCollector");
    go->setTag(NameCenter::MoneyCollector);
    go->transform().setPosition(at);
    engine::BoxCollider* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    // As a trigger the volume reports the coin without stopping it, so the coin's own code has to
    // end the fall.
    box->isTrigger = true;
    return box;
  }

  // Frames until the coin is back in its pool (at most `limit`); the count run.
  int RunUntilReturned(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1);
      if (!coin->gameObject().activeSelf()) return frame;
    }
    // Still active after the last frame: -1 fails the callers' check for a positive count.
    return -1;
  }

  std::shared_ptr<Utils::Pool<EggMoney>> pool;
  EggMoney* coin = nullptr;
  MoneyRotate* rotate = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::SphereCollider* solid = nullptr;
  int landings = 0;
};

TEST_F(CoinTest, ALandedCoinSettlesAboveTheFloorAndSpinsWithoutEnd) {
  coin->transform().setPosition({1.f, 3.f, 2.f});
  rotate->RotateSpeed(2.f);  // a half turn every half second
  // The loop ends in the landing frame itself, which the angle checks depend on; 180 frames only
  // keep a coin that never lands from hanging the test.
  for (int i = 0; i < 180 && !rotate->hasCollidedWithGround; ++i) Frames(1);
  ASSERT_TRUE(rotate->hasCollidedWithGround);
  EXPECT_EQ(landings, 1);
  const Vec3 at = coin->transform().position();
  EXPECT_FLOAT_EQ(at.y, MoneyRotate::kFloorHeight);
  EXPECT_NEAR(at.x, 1.f, 1e-4f);
  EXPECT_NEAR(at.z, 2.f, 1e-4f);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(solid->enabled());
  EXPECT_TRUE(coin->gameObject().GetComponents<engine::SphereCollider>()[1]->enabled()) << "its trigger stays on";

  // 6 degrees a frame from the landing frame on: 90 a quarter second after landing, and 90 again
  // half a second later, since each half turn starts over.
  EXPECT_NEAR(coin->transform().eulerAngles().y, 6.f, 0.5f);
  Frames(14);
  EXPECT_NEAR(coin->transform().eulerAngles().y, 90.f, 0.5f);
  Frames(30);
  EXPECT_NEAR(coin->transform().eulerAngles().y, 90.f, 0.5f);
  Frames(120);
  EXPECT_EQ(landings, 1);
  EXPECT_FLOAT_EQ(coin->transform().position().y, MoneyRotate::kFloorHeight);
  EXPECT_EQ(Purse(), 50) << "lying on the floor pays nothing";
}

TEST_F(CoinTest, ACoinCaughtInTheAirIsCollectedOnceWithoutLandingOrSpinning) {
  farmtest::LogCapture log;
  coin->transform().setPosition({0.f, 4.f, 0.f});
  // The volume spans y from 1.5 to 2.5, between the start at 4 and the floor, so the fall has to
  // pass through it.
  Collector({0.f, 2.f, 0.f}, {2.f, 1.f, 2.f});
  bool sawCatch = false;
  for (int frame = 0; frame < 120 && coin->gameObject().activeSelf(); ++frame) {
    Frames(1);
    // Checked only in the first frame that shows the catch, so that a later step of the collection
    // cannot hide a coin that went on falling.
    if (rotate->hasBeenCollected && !sawCatch) {
      sawCatch = true;
      EXPECT_TRUE(body->isKinematic) << "it stops falling";
      EXPECT_FALSE(solid->enabled());
    }
    // Spinning begins with a landing, so a coin caught in the air must keep its angle to the end.
    EXPECT_NEAR(coin->transform().eulerAngles().y, 0.f, 1e-3f);
  }
  EXPECT_TRUE(sawCatch);
  EXPECT_FALSE(coin->gameObject().activeSelf());
  EXPECT_EQ(pool->SleepCount(), 2);
  EXPECT_EQ(landings, 0);
  EXPECT_TRUE(log.Contains(MoneyRotate::kTouchPlayerMessage));
  // The purse starts at 50 and the coin was made with a value of 15.
  EXPECT_EQ(Purse(), 50 + 15);
}

TEST_F(CoinTest, ACoinTouchedTwiceIsCollectedOnce) {
  farmtest::LogCapture log;
  coin->transform().setPosition({0.f, 3.f, 0.f});
  for (int i = 0; i < 180 && !rotate->hasCollidedWithGround; ++i) Frames(1);
  ASSERT_TRUE(rotate->hasCollidedWithGround);
  // The volume is far from the coin at the origin, so physics reports no touch of its own, and the
  // two calls below are the only ones.
  engine::BoxCollider* collector = Collector({20.f, 0.f, 20.f}, Vec3{1.f});
  rotate->OnTriggerEnter(*collector);
  // After three frames the coin is still on its way, so the second touch falls into a running
  // collection.
  Frames(3);
  rotate->OnTriggerEnter(*collector);
  EXPECT_GT(RunUntilReturned(120), 0);
  // A second payment or return could come later than the first, so the totals are read after
  // another second.
  Frames(60);
  EXPECT_EQ(Purse(), 50 + 15);
  EXPECT_EQ(pool->SleepCount(), 2);
  int touches = 0;
  for (const auto& line : log.lines())
    if (line.message.find(MoneyRotate::kTouchPlayerMessage) != std::string::npos) ++touches;
  EXPECT_EQ(touches, 2) << "every touch is reported, one collects";
}

class CoinFarmerTest : public farmtest::GoodsFixture {
 protected:
  // The farm is not opened by the fixture here; the test opens it itself once the farmer exists
  // for the player manager to find.
  CoinFarmerTest() : GoodsFixture(false) {}
};

TEST_F(CoinFarmerTest, ACoinRisesThenFliesToWhereTheFarmerWasWhenTheRiseEnded) {
  // Outside a template the else branch is still compiled, but the names in it need no definition,
  // so the test links in a build without the farmer's code.
  if constexpr (!GameParts::kPlayer) {
    GTEST_SKIP() << "needs the farmer's code in the build";
  } else {
    // A farmer for the player manager to find, his money anchor 1.5 above him.
    engine::GameObject* farmer = engine::GameObject::Create("Farmer");
    farmer->setTag(NameCenter::Player);
    farmer->AddComponent<engine::CharacterController>();
    farmer->AddComponent<PlayerMove>();
    PlayerPick* pick = farmer->AddComponent<PlayerPick>();
    farmer->AddComponent<Player>();
    engine::GameObject* anchor = engine::GameObject::Create("MoneyFly", &farmer->transform());
    anchor->transform().setLocalPosition({0.f, 1.5f, 0.f});
    pick->m_moneyFlyTra = &anchor->transform();
    farmer->transform().setPosition({6.f, 0.f, 0.f});
    game = OpenFarm(true);

    // A rise of exactly 1 over 0.3 s, then a flight of 0.3 s.
    EggMoney* coin = MakeCoin(15);
    // Without this, gravity would act on the coin beside its scripted move.
    coin->gameObject().GetComponent<engine::Rigidbody>()->isKinematic = true;
    // Equal lower and upper bounds take the chance out of height and times, so the frames below
    // can be counted.
    coin->m_moveToHighestRandomHeight = {1.f, 1.f};
    coin->m_moveToHighestRanodomTime = {0.3f, 0.3f};
    coin->m_moveToPlayerRandomTime = {0.3f, 0.3f};
    int arrived = 0;
    coin->SetMoveToPlayer([&] { ++arrived; });
    // 0.3 s are 18 frames at 60 a second; one more lets the flight begin.
    Frames(19);  // the rise is over: the coin has read where the farmer is
    EXPECT_NEAR(coin->transform().position().y, 1.f, 0.2f);
    // The farmer is moved to the other side after the target was read. A coin that followed him
    // would end near x = -6.
    farmer->transform().setPosition({-6.f, 0.f, 0.f});
    Frames(30);
    EXPECT_EQ(arrived, 1);
    // The target is the anchor, not the farmer's feet: his old x of 6 and the anchor's height of
    // 1.5.
    EXPECT_NEAR(engine::math::Distance(coin->transform().position(), Vec3(6.f, 1.5f, 0.f)), 0.f, 1e-3f);
  }
}

}  // namespace

// The money counter of the real UI scene and its flying coin icons.
#include <gtest/gtest.h>

#include <memory>

#include "actors/player/Player.h"
#include "actors/player/PlayerMgr.h"
#include "core/ui/UIOnGame.h"
#include "economy/UIFly.h"
#include "economy/UIFlyCtrl.h"
#include "game/ui/GameUIFixture.h"
#include "platform/camera/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "runtime/pool/PoolManager.h"
#include "save/GameSaver.h"

namespace uitest {
namespace {

const char* kCount = "UIMgr/OnGame/MoneyCounter/Count";
const char* kCoinIcon = "UIMgr/OnGame/MoneyCounter/Icon";

// Looks the pool up afresh on each call and returns null when none is registered under that name.
// The pool lives and dies with the UI scene, so a pointer kept across a reload would be the old
// pool.
std::shared_ptr<Utils::Pool<UIFly>> IconPool() {
  std::shared_ptr<Utils::Pool<UIFly>> pool;
  Utils::PoolManager::TryGetPool<UIFly>("UIMoneyFly", pool);
  return pool;
}

TEST_F(GameUITest, TheCounterShowsThePurseInWholeCoinsAndFollowsIt) {
  LoadGame();
  EXPECT_EQ(TextOf(kCount), std::to_string(Coins()));
  EXPECT_EQ(UI<engine::Image>(kCoinIcon)->sprite(), "ItemIcons/Icon_Coin") << "the coin item's icon";

  // Adding the difference brings the purse to exactly 12345, whatever the saved count was.
  game_->goldMgr()->AddGold(EGoldType::Coin, 12345 - Coins());
  Frames(1);
  EXPECT_EQ(TextOf(kCount), "12345") << "whole coins, not a compact 12.3K";
  // Read again well after the change, so an animation that ends on another text would show up.
  world().RunFor(2.5);
  EXPECT_EQ(TextOf(kCount), "12345");
  game_->goldMgr()->ReduceGold(EGoldType::Coin, 345);
  world().RunFor(0.5);
  EXPECT_EQ(TextOf(kCount), "12000");
  // Past a float's whole numbers, every coin still shows.
  game_->goldMgr()->AddGold(EGoldType::Coin, 123456789 - 12000);
  // A float holds every whole number only up to 16777216; 123456789 would turn into 123456792. The
  // purse stood at 12000, so the sum is exactly 123456789.
  world().RunFor(1.0);
  EXPECT_EQ(TextOf(kCount), "123456789");
}

TEST_F(GameUITest, TheCounterFollowsItsOwnItemOnlyWhenAnotherItemChanges) {
  LoadGame();
  const std::string before = TextOf(kCount);
  ObjBag& bag = GameSaver::Instance().Record().bag;
  constexpr std::int32_t kOther = 2019999;
  // Created at 0 so that the Add below is a real change of an item that isn't the coin.
  bag.CreateItem(kOther, 0);
  bag.GetItem(kOther)->Add(777777);  // raises the item event with 777777 as the new count
  world().RunFor(2.5);
  EXPECT_EQ(TextOf(kCount), before) << "another item's count is not the purse";
  // Both items change with no frame between: the other one falls to 77777 and the purse rises by
  // 40. Only the purse may reach the counter.
  bag.GetItem(kOther)->Reduce(700000);
  game_->goldMgr()->AddGold(EGoldType::Coin, 40);
  world().RunFor(2.5);
  EXPECT_EQ(TextOf(kCount), std::to_string(Coins()));
}

TEST_F(GameUITest, AFarmOpenedOnItsOwnShowsItsFixedPurse) {
  // Without the app object the purse is a fixed 1000, not the saved coin item.
  LoadGame(false);
  EXPECT_EQ(TextOf(kCount), "1000");
}

TEST_F(GameUITest, TheNewestAmountWinsOverACountStillRunning) {
  LoadGame();
  game_->goldMgr()->AddGold(EGoldType::Coin, 100);
  const int first = Coins();
  // Leaves the count for the 100 coins under way when the next amount arrives.
  Frames(10);
  // A coin landing from inside the tween step (a flying coin's completion), while the first
  // change still counts.
  engine::Tween::Value(0.f, 1.f, 0.05f, [](float) {}).OnComplete([this] {
    game_->goldMgr()->AddGold(EGoldType::Coin, 7);
  });
  bool landed = false;
  // Steps one frame at a time because the text must be right in the very frame the coins change; a
  // longer run would hide a counter that catches up late.
  for (int frame = 0; frame < 10 && !landed; ++frame) {
    Frames(1);
    landed = Coins() == first + 7;
    if (landed) EXPECT_EQ(TextOf(kCount), std::to_string(first + 7)) << "in the frame the coin landed";
  }
  ASSERT_TRUE(landed);
  // Checked after each frame, so a single late write from the older count is caught even if the
  // right number returns a frame later.
  for (int frame = 0; frame < 180; ++frame) {
    Frames(1);
    ASSERT_EQ(TextOf(kCount), std::to_string(first + 7)) << "frame " << frame;
  }
}

TEST_F(GameUITest, EveryMoneyIconFliesToTheCounterAndGoesBackToItsPool) {
  LoadGame();
  auto pool = IconPool();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->SleepCount(), 10);
  UIOnGame* overlay = UI<UIOnGame>("UIMgr/OnGame");
  // A point of the farm in the main camera's view.
  const engine::Vec3 from = game_->playerMgr()->player()->transform().position();
  // The pool starts with 10 sleeping icons, so 15 flights force it to make 5 more. It keeps them:
  // all 15 are asleep at the end.
  for (int i = 0; i < 15; ++i) overlay->SetUIFlyToFixed(EUIFlyType::Money, from, 0);
  EXPECT_EQ(pool->ActiveCount(), 15) << "more icons than the pool made in advance";
  overlay->SetUIFlyToFixed(EUIFlyType::Cost, from, 10);
  EXPECT_EQ(pool->ActiveCount(), 15) << "a cost flight takes no icon";

  world().RunFor(1.0);  // longer than the longest flight
  EXPECT_EQ(pool->ActiveCount(), 0);
  EXPECT_EQ(pool->SleepCount(), 15);
  const engine::Vec3 counter = UI(kCoinIcon)->transform().position();
  // A sleeping icon stays where its flight ended, so its position shows where it landed, here
  // within half a pixel of the counter's icon.
  for (UIFly* icon : pool->SleepList()) {
    EXPECT_FALSE(icon->gameObject().activeSelf());
    const engine::Vec3 at = icon->transform().position();
    EXPECT_NEAR(at.x, counter.x, 0.5f);
    EXPECT_NEAR(at.y, counter.y, 0.5f);
  }
}

TEST_F(GameUITest, AnIconFliesBetweenTwoWorldPointsOrFloatsUpWithAPrice) {
  LoadGame();
  auto pool = IconPool();
  ASSERT_NE(pool, nullptr);
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const engine::Vec3 from = game_->playerMgr()->player()->transform().position();
  const engine::Vec3 to = from + engine::Vec3(3.f, 0.f, 2.f);
  UI<UIOnGame>("UIMgr/OnGame")->SetUIFlyToTarget(from, to);
  ASSERT_EQ(pool->ActiveCount(), 1);
  // Taken while the icon is in flight, since landing moves it out of the active list. The pool
  // keeps the object, so its position can still be read afterwards.
  UIFly* icon = pool->ActiveList().front();
  world().RunFor(1.0);
  EXPECT_EQ(pool->ActiveCount(), 0);
  // On an overlay canvas the icon's world point is its screen point.
  const engine::Vec3 screen = camera->WorldToScreenPoint(to);
  EXPECT_NEAR(icon->transform().position().x, screen.x, 0.5f);
  EXPECT_NEAR(icon->transform().position().y, screen.y, 0.5f);

  UIFly* price = UI<UIFlyCtrl>("UIMgr/OnGame/FlyCtrl")->GetUIMoneyFly();
  ASSERT_NE(price, nullptr);
  // Read before the flight starts, because the rise is measured from here.
  const float y = price->transform().position().y;
  price->SetFlyToUp(25);
  EXPECT_EQ(price->m_showTx.get()->text(), "$25");
  // The small extra time lets the last step of the flight finish and the icon return itself to the
  // pool.
  world().RunFor(price->m_costFlyTime + 0.05);
  EXPECT_NEAR(price->transform().position().y, y + price->m_flyHeight, 1e-3f);
  EXPECT_EQ(pool->ActiveCount(), 0) << "back in its pool";
}

TEST_F(GameUITest, TheIconPoolGoesWithTheUIScene) {
  LoadGame();
  ASSERT_NE(IconPool(), nullptr);
  UnloadUI();
  EXPECT_EQ(IconPool(), nullptr) << "a pool of destroyed icons would hand them out again";
  ASSERT_NE(LoadUI(), nullptr);
  Frames(1);
  ASSERT_NE(IconPool(), nullptr);
  // A count of 10 shows a newly filled pool for the reloaded scene.
  EXPECT_EQ(IconPool()->SleepCount(), 10);
}

}  // namespace
}  // namespace uitest

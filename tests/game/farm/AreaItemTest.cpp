/*
 * Checks that the area item fills one pool for each kind of goods and then serves goods from those
 * pools. Hidden templates are built in code and assigned to it, Init or InitPool creates the
 * pools, the getters take an object out and SetReset on the goods sends it back. The pools must
 * therefore exist before a getter is used. Pool counts and the number of objects below the pool
 * parent show whether anything new was created on the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "farm/areas/AreaItem.h"
#include "game/farm/ChickenFixture.h"
#include "runtime/pool/PoolManager.h"
#include "runtime/pool/PoolMgr.h"

namespace {

class AreaItemTest : public farmtest::ChickenFixture {
 protected:
  // Without the box, m_eggBox stays unset, which gives one kind of goods no template while the
  // others are complete.
  AreaItem* MakeFactory(bool withBox = true) {
    // Switches a template off and returns it with its own type, so it can wrap each assignment
    // below.
    auto hidden = [](auto* templ) {
      templ->gameObject().SetActive(false);
      return templ;
    };
    AreaItem* item = engine::GameObject::Create("AreaItem")->AddComponent<AreaItem>();
    item->m_chickenFeed = hidden(MakeFeed());
    item->m_eggMoney = hidden(MakeCoin());
    item->m_chickenBase = hidden(MakeChicken({1, 2}));
    item->m_eggBase = hidden(MakeEgg(engine::GameObject::Create("Egg"), {1, 2}));
    if (withBox) item->m_eggBox = hidden(MakeBox(4));
    return item;
  }
  template <class T>
  static std::shared_ptr<Utils::Pool<T>> PoolOf(const std::string& name) {
    // A pool is looked up by component type and by a name, which for goods is the name of the
    // template's object.
    return Utils::PoolManager::GetPool<T>(name);
  }
};

TEST_F(AreaItemTest, PoolsAreMadeWithTheirSizesAndGoodsComeAndGoWithoutNewObjects) {
  AreaItem* item = MakeFactory();
  item->Init();
  auto feeds = PoolOf<Feed>("Feed");
  auto coins = PoolOf<EggMoney>("Coin");
  auto chickens = PoolOf<ChickenBase>("Chicken");
  auto eggs = PoolOf<EggBase>("Egg");
  auto boxes = PoolOf<Box>("Box");
  EXPECT_EQ(feeds->SleepCount(), AreaItem::kFeedPoolSize);
  EXPECT_EQ(coins->SleepCount(), AreaItem::kMoneyPoolSize);
  EXPECT_EQ(chickens->SleepCount(), AreaItem::kChickenPoolSize);
  EXPECT_EQ(eggs->SleepCount(), AreaItem::kEggPoolSize);
  EXPECT_EQ(boxes->SleepCount(), AreaItem::kBoxPoolSize);
  EXPECT_EQ(AreaItem::kFeedPoolSize, 200);
  EXPECT_EQ(AreaItem::kMoneyPoolSize, 200);
  EXPECT_EQ(AreaItem::kChickenPoolSize, 20);
  EXPECT_EQ(AreaItem::kEggPoolSize, 100);
  EXPECT_EQ(AreaItem::kBoxPoolSize, 100);
  // Taken after Init, so a pool created later by a getter would show up in the comparison at the
  // end.
  const int madeBefore = game->poolMgr()->AllParent()->childCount();

  Feed* feed = item->GetFeed();
  EggMoney* coin = item->GetMoney();
  Box* box = item->GetBox();
  ChickenBase* chicken = item->GetChicken(2);
  EggBase* egg = item->GetEgg(2);
  ASSERT_TRUE(feed && coin && box && chicken && egg);
  // The goods have unrelated types; the explicit list type brings them to their common component
  // base for one loop.
  for (auto* good : std::initializer_list<engine::Component*>{feed, coin, box, chicken, egg})
    EXPECT_TRUE(good->gameObject().activeInHierarchy()) << good->TypeName();
  EXPECT_EQ(chicken->ChickenLevel(), 2);
  EXPECT_TRUE(Shown(chicken, 2));
  EXPECT_FALSE(Shown(chicken, 1));
  EXPECT_EQ(egg->CreateMoenyPrice(), 20);
  EXPECT_EQ(feeds->ActiveCount(), 1);
  EXPECT_EQ(feeds->AllCount(), AreaItem::kFeedPoolSize) << "taken from what was made in advance";

  feed->SetReset();
  coin->SetReset();
  box->SetReset();
  chicken->SetReset();
  egg->SetReset();
  EXPECT_EQ(feeds->SleepCount(), AreaItem::kFeedPoolSize);
  EXPECT_EQ(coins->SleepCount(), AreaItem::kMoneyPoolSize);
  EXPECT_EQ(boxes->SleepCount(), AreaItem::kBoxPoolSize);
  EXPECT_EQ(chickens->SleepCount(), AreaItem::kChickenPoolSize);
  EXPECT_EQ(eggs->SleepCount(), AreaItem::kEggPoolSize);

  // A whole pool's worth out and back: still nothing new.
  std::vector<ChickenBase*> all;
  // All are taken before any is returned. Returning each at once would keep reusing one chicken
  // and never empty the pool.
  for (int i = 0; i < AreaItem::kChickenPoolSize; ++i) all.push_back(item->GetChicken(1));
  for (ChickenBase* c : all) c->SetReset();
  EXPECT_EQ(chickens->AllCount(), AreaItem::kChickenPoolSize);
  int madeAfter = 0;
  for (int i = 0; i < game->poolMgr()->AllParent()->childCount(); ++i)
    madeAfter += game->poolMgr()->AllParent()->GetChild(i)->childCount();
  int madeTotal = 0;
  for (int n : {AreaItem::kFeedPoolSize, AreaItem::kMoneyPoolSize, AreaItem::kChickenPoolSize, AreaItem::kEggPoolSize,
                AreaItem::kBoxPoolSize})
    madeTotal += n;
  // The sum over all pool parents must be 200 + 200 + 20 + 100 + 100 = 620, so each object is back
  // below a parent and none was added.
  EXPECT_EQ(madeAfter, madeTotal);
  EXPECT_EQ(game->poolMgr()->AllParent()->childCount(), madeBefore);
}

TEST_F(AreaItemTest, AGoodWithoutATemplateHasNoPoolAndIsNeverHandedOut) {
  AreaItem* item = MakeFactory(false);
  item->InitPool();
  std::shared_ptr<Utils::Pool<Box>> boxes;
  EXPECT_FALSE(Utils::PoolManager::TryGetPool<Box>("Box", boxes));
  // A missing pool gives a null pointer, not an error, so callers have to check the result.
  EXPECT_EQ(item->GetBox(), nullptr);
  EXPECT_NE(item->GetFeed(), nullptr);
}

}  // namespace

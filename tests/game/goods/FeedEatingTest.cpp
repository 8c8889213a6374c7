#include <gtest/gtest.h>

#include "game/goods/GoodsFixture.h"
#include "goods/StackFollow.h"
#include "runtime/pool/PoolMgr.h"

namespace {

class FeedEatingTest : public farmtest::GoodsFixture {};

// 1/60 s frames: a layer goes in the frame in which its third of the time is reached (a frame of
// float rounding either way), the last one together with the sack's return to its pool.
TEST_F(FeedEatingTest, ASixSecondSackLosesALayerEveryTwoSecondsAndGoesBackAtSix) {
  Feed* templ = MakeFeed();
  templ->gameObject().SetActive(false);
  PoolMgr* pools = game->poolMgr();
  auto pool = pools->CreatePool(templ, nullptr, 1);
  Feed* feed = pools->GetPoolObj(templ);
  ASSERT_NE(feed, nullptr);
  EXPECT_EQ(feed->m_headCoumt, 3);
  FeedHeap* heap = feed->m_feedHeap.get();
  ASSERT_NE(heap, nullptr);

  feed->SetEating(6.f);
  int topGone = -1, middleGone = -1, returned = -1;
  for (int frame = 1; frame <= 400 && returned < 0; ++frame) {
    Frames(1);
    if (topGone < 0 && !heap->m_topObj->activeSelf()) topGone = frame;
    if (middleGone < 0 && !heap->m_middleObj->activeSelf()) middleGone = frame;
    if (!feed->gameObject().activeSelf()) returned = frame;
    if (returned < 0) {
      EXPECT_TRUE(heap->m_downObj->activeSelf()) << "frame " << frame;
    }
  }
  EXPECT_NEAR(topGone, 120, 1);
  EXPECT_NEAR(middleGone, 240, 1);
  EXPECT_NEAR(returned, 360, 1);
  EXPECT_EQ(pool->SleepCount(), 1);
  EXPECT_FALSE(feed->m_isEating);
  EXPECT_TRUE(heap->m_topObj->activeSelf() && heap->m_middleObj->activeSelf() && heap->m_downObj->activeSelf())
      << "a sack back in its pool is whole again";
}

// A sack on a belt or in a store has nothing to do each frame and leaves the update list; being
// carried or handed to a rack gives it work again from the next frame on.
TEST_F(FeedEatingTest, AnIdleSackSleepsAndWakesToFollowAndToEat) {
  engine::GameObject* anchor = engine::GameObject::Create("Anchor");
  anchor->transform().setPosition({4.f, 1.f, 0.f});
  Feed* feed = MakeFeed();
  feed->Init();
  Frames(2);
  EXPECT_FALSE(feed->updateEnabled()) << "a sack that neither follows nor eats sleeps";

  feed->SetUpdatePos(&anchor->transform(), 0.5f, {10, 0});
  feed->BeginFollow();
  Frames(1);
  EXPECT_FALSE(feed->updateEnabled()) << "a carried sack is moved by its carrier, not by itself";
  for (engine::Vec3 at : {engine::Vec3(4.f, 1.f, 0.f), engine::Vec3(-3.f, 1.f, 2.f)}) {
    anchor->transform().setPosition(at);
    StackFollow::PileStep step(anchor->transform());
    feed->StepFollow(step);
    EXPECT_EQ(feed->transform().position(), at + engine::Vec3(0.f, 0.5f, 0.f));
  }
  engine::GameObject* other = engine::GameObject::Create("OtherAnchor");
  StackFollow::PileStep elsewhere(other->transform());
  feed->StepFollow(elsewhere);
  EXPECT_EQ(feed->transform().position(), engine::Vec3(-3.f, 1.5f, 2.f)) << "only its own anchor's pile moves it";

  feed->m_isFollow = false;  // handed into a rack
  Frames(1);
  EXPECT_FALSE(feed->updateEnabled());
  feed->SetEating(1.f);
  Frames(30);
  EXPECT_TRUE(feed->m_isEating);
  Frames(31);
  EXPECT_FALSE(feed->m_isEating) << "eaten in its second, asleep or not in between";
}

}  // namespace

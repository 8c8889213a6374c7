#include <gtest/gtest.h>

#include "game/goods/GoodsFixture.h"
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

}  // namespace

// Components that leave the frame while idle (a piled box) must not change the game: ten game
// minutes of seed 1 give the same timeline row for row when every component stays in the update
// list as when idle ones leave it.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/loop/World.h"
#include "sim/SimRun.h"
#include "support/TempDir.h"

namespace sim {
namespace {

SimReport Play(bool keepIdleListed) {
  farmtest::TempDir data;
  SimOptions options;
  options.minutes = 10.0;
  options.seed = 1;
  options.dataDir = data.Path();
  engine::World::KeepIdleComponentsListed(keepIdleListed);
  std::ostringstream progress;
  SimResult result = RunSim(options, progress, false);
  engine::World::KeepIdleComponentsListed(false);
  EXPECT_TRUE(result.ok) << result.error;
  return result.report;
}

TEST(IdleUpdatesTest, LeavingTheUpdateListPlaysTheSameGame) {
  const SimReport listed = Play(true);
  const SimReport leaving = Play(false);
  ASSERT_EQ(listed.timeline.size(), leaving.timeline.size());
  ASSERT_GE(listed.timeline.size(), 590u);
  for (std::size_t i = 0; i < listed.timeline.size(); ++i) {
    const TimelineRow& a = listed.timeline[i];
    const TimelineRow& b = leaving.timeline[i];
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_EQ(a.coinsEarned, b.coinsEarned);
    EXPECT_EQ(a.coinsSpent, b.coinsSpent);
    EXPECT_EQ(a.areasUnlocked, b.areasUnlocked);
    EXPECT_EQ(a.upgradeLevels, b.upgradeLevels);
    EXPECT_EQ(a.goodsInFlight, b.goodsInFlight);
    if (a.coins != b.coins || a.goodsInFlight != b.goodsInFlight) break;  // one divergence is enough
  }
  // The run got somewhere: coins were earned and spent, so boxes were piled, carried and sold.
  EXPECT_GT(leaving.timeline.back().coinsEarned, 0);
  EXPECT_GT(leaving.timeline.back().coinsSpent, 0);
}

}  // namespace
}  // namespace sim

#include <gtest/gtest.h>

#include <filesystem>

#include "economy/GoldMgr.h"
#include "game/data/FarmFixture.h"
#include "platform/storage/resources/Content.h"

namespace {

// Without its items, levels or upgrade prices the farm does not start half-way: the root manager's
// set-up ends with the StartupError in the log and no later manager runs.
class StartUpStopTest : public farmtest::FarmFixture {};

TEST_F(StartUpStopTest, AMissingItemsTableStopsTheFarmWithAClearError) {
  std::filesystem::remove(engine::Content::PathOf("Data/ITEMS"));
  farmtest::LogCapture log;
  GameMgr* root = OpenFarm(true);
  EXPECT_TRUE(log.Contains("StartupError: the game can not start: the ITEMS table (Data/ITEMS) is missing"));
  EXPECT_EQ(root->goldMgr(), nullptr);
}

TEST_F(StartUpStopTest, MissingUpgradeTuningStopsTheFarmWithAClearError) {
  std::filesystem::remove(engine::Content::PathOf(DataMgr::kDefaultTuningFile));
  farmtest::LogCapture log;
  GameMgr* root = OpenFarm(true);
  EXPECT_TRUE(log.Contains("StartupError: the game can not start: the upgrade tuning file tuning/Upgrade.json is missing"));
  EXPECT_EQ(root->goldMgr(), nullptr);
}

}  // namespace

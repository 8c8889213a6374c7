#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/settings/Settings.h"
#include "support/TestWorld.h"

using engine::Settings;

namespace {

class SettingsTest : public farmtest::WorldTest {};

TEST_F(SettingsTest, ValuesPersistAcrossRunsAndMissingKeysReadAsDefault) {
  EXPECT_FALSE(Settings::HasKey("Vibrate"));
  EXPECT_EQ(Settings::GetInt("Vibrate", 1), 1);
  Settings::SetInt("Vibrate", 0);
  Settings::SetString("Name", "farm");
  world_.reset();
  engine::WorldOptions options;
  options.persistentDataPath = dataPath();
  world_ = std::make_unique<engine::World>(options);
  EXPECT_EQ(Settings::GetInt("Vibrate", 1), 0);
  EXPECT_EQ(Settings::GetString("Name"), "farm");
  EXPECT_EQ(Settings::GetInt("Name", 5), 5);  // a text is no integer
  Settings::DeleteKey("Vibrate");
  EXPECT_FALSE(Settings::HasKey("Vibrate"));
}

TEST_F(SettingsTest, ADamagedFileFallsBackToDefaultsWithAWarning) {
  std::ofstream(dataPath() / Settings::kFileName) << "{ not json";
  farmtest::LogCapture log;
  EXPECT_EQ(Settings::GetInt("Vibrate", 1), 1);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  Settings::SetInt("Vibrate", 0);
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("Vibrate", 1), 0);
}

}  // namespace

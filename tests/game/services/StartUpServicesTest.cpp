#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ads/Advertising.h"
#include "analytics/AnalyticsSDKManager.h"
#include "core/SetupGame.h"
#include "game/services/ServicesFixture.h"
#include "platform/device/GameAnalyticsClient.h"
#include "platform/device/TalkingDataClient.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/settings/Settings.h"

namespace {

class StartUpServicesTest : public farmtest::ServicesTest {};

TEST_F(StartUpServicesTest, TheStartSceneSetsTheAccountReportsTheStartAndRegistersThePublisher) {
  // Has to exist before the frame runs, since the setup depends on it.
  engine::GameObject::Create("_AppObject");
  engine::GameObject::Create("Setup")->AddComponent<SetupGame>();
  farmtest::LogCapture log;
  Frames(1);

  const auto profile = engine::TalkingDataClient::Get().journal().Calls("SetProfile");
  ASSERT_EQ(profile.size(), 1u);
  EXPECT_EQ(profile[0]["gameServer"], "Kolvi");
  EXPECT_EQ(profile[0]["name"], "");
  EXPECT_EQ(profile[0]["type"], "REGISTERED");  // login platform "None"
  EXPECT_EQ(profile[0]["accountId"], engine::TalkingDataClient::Get().GetDeviceId());
  const auto& ga = engine::GameAnalyticsClient::Get().journal();
  // One call each: the setup must not report the account or the start twice.
  ASSERT_EQ(ga.Calls("SetCustomId").size(), 1u);
  EXPECT_EQ(ga.Calls("SetCustomId")[0]["customId"], "");
  ASSERT_EQ(ga.Calls("NewProgressionEvent").size(), 1u);
  EXPECT_EQ(ga.Calls("NewProgressionEvent")[0]["progression"], "event_start_game");
  EXPECT_TRUE(log.Contains("[Kolvi] 游戏开始!!"));

  ASSERT_NE(Advertising::Instance()->sdk(), nullptr);
  EXPECT_EQ(Advertising::Instance()->sdk()->ToString(), "PilmorInterface");
  EXPECT_TRUE(log.Contains("[tovu] PilmorInterface.Init()"));
  EXPECT_TRUE(log.Contains("[Kolvi] 设置广告SDK：PilmorInterface"));

  // Both services outlive the start scene.
  world().scenes().RegisterScene("Next", [](engine::Scene&) {});
  world().scenes().LoadScene("Next");
  EXPECT_NE(engine::GameObject::Find("AnalyticsSDKManager"), nullptr);
  EXPECT_NE(engine::GameObject::Find("Advertising"), nullptr);
}

TEST_F(StartUpServicesTest, WithoutTheAppObjectNoServiceStarts) {
  engine::GameObject::Create("Setup")->AddComponent<SetupGame>();
  Frames(1);
  // Searches the scene instead of calling Instance(), which would create the manager and defeat
  // the check.
  EXPECT_EQ(engine::SceneManager::Get().FindObjectOfType<AnalyticsSDKManager>(), nullptr);
  EXPECT_EQ(engine::SceneManager::Get().FindObjectOfType<Advertising>(), nullptr);
  EXPECT_TRUE(engine::TalkingDataClient::Get().journal().records().empty());
}

// The start asks the analytics service for its device id, which is stored in the settings file.
// A settings file that does not parse holds values the game never saw (a pass phrase of the
// player's own): it is left as it is, the start goes on, and one line says why.
TEST_F(StartUpServicesTest, AnUnparsableSettingsFileIsNotReplacedByTheDeviceIdAtStart) {
  const auto file = dataPath() / engine::Settings::kFileName;
  const std::string damaged = "{\"SavePassPhrase\": \"my own phrase\", \"Vibrate\": 0,";  // cut short
  std::ofstream(file, std::ios::binary) << damaged;
  engine::Settings::Reload();
  engine::GameObject::Create("_AppObject");
  engine::GameObject::Create("Setup")->AddComponent<SetupGame>();
  farmtest::LogCapture log;
  Frames(1);

  EXPECT_EQ(engine::TalkingDataClient::Get().journal().Calls("SetProfile").size(), 1u);  // the start went on
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
  // One line for the refused write (the record store says on its own that it cannot read the phrase).
  int refusals = 0;
  for (const auto& line : log.lines())
    refusals += line.message.find("the setting is not saved, so the values in the file are not lost") != std::string::npos;
  EXPECT_EQ(refusals, 1);
}

}  // namespace

/*
 * Checks the way of a report from the analytics manager through its adapters to the clients of the
 * four services. Some tests swap the adapters for recording ones and compare one shared list,
 * which shows order and filtering. The others let the real adapters run and read the services'
 * journals, as records in memory or as the files on disk. The services start while the manager is
 * first fetched in a world, so settings, log captures, blocked paths and scene objects have to be
 * in place before that call.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "analytics/AdjustSDK.h"
#include "analytics/AnalyticsSDKManager.h"
#include "analytics/FacebookSDK.h"
#include "analytics/GASDK.h"
#include "analytics/TalkingDataSDK.h"
#include "game/services/ServicesFixture.h"
#include "support/BrowserBuild.h"
#include "platform/device/AdjustClient.h"
#include "platform/device/AdjustSceneObject.h"
#include "platform/device/FacebookClient.h"
#include "platform/device/GameAnalyticsClient.h"
#include "platform/device/TalkingDataClient.h"
#include "platform/object/GameObject.h"
#include "platform/storage/settings/Settings.h"

namespace {

using nlohmann::json;

// An adapter that writes "<name>:<report>" for every report into a shared list.
class RecordingSDK : public AnalyticsSDKBase {
 public:
  // Both adapters of a test append to the same list through this reference, so the list shows the
  // order across adapters and not just within one. The list must stay alive for as long as reports
  // arrive.
  RecordingSDK(std::string name, std::vector<std::string>& heard) : name_(std::move(name)), heard_(heard) {}
  std::string TypeName() const override { return "RecordingSDK"; }
  // Records nothing, so a call to it would not show in the lists the tests compare.
  void Init() override {}
  // Keeps just the account ID and the server. The name and the login platform are left out, so a
  // test with this adapter says nothing about them.
  void SetAccount(const std::string& id, const std::string&, const std::string& server, const std::string&) override {
    Hear("SetAccount(" + id + "," + server + ")");
  }
  void OnGameStart() override { Hear("OnGameStart"); }
  void OnLevelStart(const std::string& idx) override { Hear("OnLevelStart(" + idx + ")"); }
  void OnLevelCompleted(const std::string& idx, int score) override {
    Hear("OnLevelCompleted(" + idx + "," + std::to_string(score) + ")");
  }
  void OnLevelFailed(const std::string& idx) override { Hear("OnLevelFailed(" + idx + ")"); }
  // The ad reports keep the scene alone; the further strings are ignored and a wrong one would go
  // unnoticed here.
  void OnAdBegin(const std::string& scene, const std::string&, const std::string&) override { Hear("OnAdBegin(" + scene + ")"); }
  void OnAdFinished(const std::string& scene, const std::string&) override { Hear("OnAdFinished(" + scene + ")"); }
  void OnAdFailed(const std::string& scene, const std::string&, const std::string&) override { Hear("OnAdFailed(" + scene + ")"); }
  void OnAdClicked(const std::string& scene, const std::string&) override { Hear("OnAdClicked(" + scene + ")"); }
  void OnShopOpened() override { Hear("OnShopOpened"); }
  void CustomEvent(const std::string& id, const EventArgs& args) override {
    // Writes the number of arguments, not their content. An absent list counts as 0, so it looks
    // the same as an empty one.
    Hear("CustomEvent(" + id + "," + std::to_string(args ? args->size() : 0) + ")");
  }

 private:
  // The name in front tells the adapters apart: the start of the game heard by A becomes
  // "A:OnGameStart".
  void Hear(const std::string& what) { heard_.push_back(name_ + ":" + what); }
  std::string name_;
  std::vector<std::string>& heard_;
};

class AnalyticsTest : public farmtest::ServicesTest {
 protected:
  AnalyticsSDKManager& Analytics() { return *AnalyticsSDKManager::Instance(); }
  // The manager with two recording adapters in place of the services.
  AnalyticsSDKManager& Recorded() {
    AnalyticsSDKManager& manager = Analytics();
    // Clearing the list destroys the real adapters, so later reports go to the recording ones
    // alone. What the real ones did at their own start has already happened and stays in the
    // journals. A goes in before B, and the expected lists rely on that order.
    manager.m_sdks.clear();
    manager.m_sdks.push_back(std::make_unique<RecordingSDK>("A", heard));
    manager.m_sdks.push_back(std::make_unique<RecordingSDK>("B", heard));
    return manager;
  }
  // These four read the journal from the client itself, so they also work for an adapter that a
  // test creates without the manager.
  static const engine::AnalyticsJournal& TalkingData() { return engine::TalkingDataClient::Get().journal(); }
  static const engine::AnalyticsJournal& GameAnalytics() { return engine::GameAnalyticsClient::Get().journal(); }
  static const engine::AnalyticsJournal& Adjust() { return engine::AdjustClient::Get().journal(); }
  static const engine::AnalyticsJournal& Facebook() { return engine::FacebookClient::Get().journal(); }
  std::vector<std::string> heard;
};

// Each call has to reach A and then B before the next call starts, so the eight accepted calls
// give sixteen entries in pairs. The comparison is exact: an event without a name that was passed
// on would add two entries and fail the test.
TEST_F(AnalyticsTest, EveryReportReachesTheAdaptersInTheirOrder) {
  AnalyticsSDKManager& manager = Recorded();
  manager.SetAccount("", "", "Kolvi", "None");
  manager.GameStart();
  manager.AdClick("shop");
  manager.AdBegin("shop");
  manager.AdSuccess("shop");
  manager.AdFail("shop");
  manager.ShopOpen();
  manager.CustomEvent("bonus", std::vector<CustomEventArgs>{{"kind", "gold"}});
  manager.CustomEvent("", std::vector<CustomEventArgs>{{"kind", "gold"}});  // no name: dropped
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "A:SetAccount(,Kolvi)", "B:SetAccount(,Kolvi)", "A:OnGameStart", "B:OnGameStart",
                       "A:OnAdClicked(shop)", "B:OnAdClicked(shop)", "A:OnAdBegin(shop)", "B:OnAdBegin(shop)",
                       "A:OnAdFinished(shop)", "B:OnAdFinished(shop)", "A:OnAdFailed(shop)", "B:OnAdFailed(shop)",
                       "A:OnShopOpened", "B:OnShopOpened", "A:CustomEvent(bonus,1)", "B:CustomEvent(bonus,1)"}));
}

// The cases sit on both sides of each limit: 0 and 51 are refused, 1 and 50 pass. The manager logs
// its line about the level in every case; the range decides only whether the adapters hear of it.
TEST_F(AnalyticsTest, OnlyLevelsOneToFiftyAreReported) {
  struct Case {
    int idx;
    const char* why;  // nullptr: reported
  };
  const Case cases[] = {{-3, "没有通过StartGame进入游戏，不知道关卡索引"},
                        {0, "没有通过StartGame进入游戏，不知道关卡索引"},
                        {1, nullptr},
                        {50, nullptr},
                        {51, "关卡数据过多，超出统计范围"}};
  AnalyticsSDKManager& manager = Recorded();
  for (const Case& c : cases) {
    const std::string idx = std::to_string(c.idx);
    // The list and the log start empty for each case. Otherwise the reports of level 50 would
    // still be in the list when 51 is expected to leave it empty.
    heard.clear();
    farmtest::LogCapture log;
    manager.LevelStart(c.idx);
    manager.LevelComplete(c.idx, 7);
    manager.LevelFail(c.idx);
    EXPECT_TRUE(log.Contains("[Kolvi] 进入关卡!! level idx = " + idx)) << idx;
    EXPECT_TRUE(log.Contains("[Kolvi] 关卡胜利!! level idx = " + idx + " score = 7")) << idx;
    EXPECT_TRUE(log.Contains("[Kolvi] 关卡失败!! level idx = " + idx)) << idx;
    if (c.why) {
      EXPECT_TRUE(heard.empty()) << idx;
      // A refusal is logged once for each kind of report, with the operation's name before the
      // reason, so all three entry points must check the range themselves or share a check that
      // knows the name.
      for (const char* op : {"LevelStart", "LevelComplete", "LevelFail"})
        EXPECT_TRUE(log.Contains(std::string("[Kolvi] ") + op + " " + c.why)) << idx << " " << op;
    } else {
      EXPECT_EQ(heard, (std::vector<std::string>{"A:OnLevelStart(" + idx + ")", "B:OnLevelStart(" + idx + ")",
                                                 "A:OnLevelCompleted(" + idx + ",7)", "B:OnLevelCompleted(" + idx + ",7)",
                                                 "A:OnLevelFailed(" + idx + ")", "B:OnLevelFailed(" + idx + ")"}));
    }
  }
}

TEST_F(AnalyticsTest, EachServiceGetsWhatItsAdapterSends) {
  // Captured before the manager is fetched, because the line about adding an adapter is written
  // while the manager sets itself up.
  farmtest::LogCapture log;
  AnalyticsSDKManager& manager = Analytics();
  std::vector<std::string> order;
  for (const auto& sdk : manager.m_sdks) order.push_back(sdk->TypeName());
  // The order matters beyond this test: the test of the service identifiers picks adapters from
  // m_sdks by index.
  EXPECT_EQ(order, (std::vector<std::string>{"TalkingDataSDK", "GASDK", "AdjustSDK", "FacebookSDK"}));
  EXPECT_TRUE(log.Contains("[Kolvi] 添加数据分析SDK：GASDK, SDK ID："));

  manager.SetAccount("", "", "Kolvi", "None");
  manager.GameStart();
  manager.LevelStart(3);
  manager.LevelComplete(3, 0);
  manager.LevelFail(4);
  manager.AdClick("shop");
  manager.AdSuccess("shop");
  manager.ShopOpen();
  manager.CustomEvent("bonus", std::nullopt);

  // TalkingData: the profile under the device's ID, then missions.
  const std::string device = engine::TalkingDataClient::Get().GetDeviceId();
  EXPECT_EQ(device.size(), 32u);
  // The list is complete, so it also shows what TalkingData does not get: the start of the game,
  // the ad reports, the shop and the custom event leave no record. "Start" comes from the set-up,
  // and the other four from SetAccount and the three level calls.
  EXPECT_EQ(Field(TalkingData().records(), "call"),
            (std::vector<std::string>{"Start", "SetProfile", "OnMissionBegin", "OnMissionCompleted", "OnMissionFailed"}));
  const json profile = TalkingData().Calls("SetProfile").at(0);
  // SetAccount was given an empty ID, and the device's ID takes its place. An ID that is not empty
  // is used as it is, as "player-7" is in the test of the journal files.
  EXPECT_EQ(profile["accountId"], device);
  EXPECT_EQ(profile["type"], "REGISTERED");
  EXPECT_EQ(profile["gameServer"], "Kolvi");
  EXPECT_EQ(profile["gender"], "UNKNOW");
  EXPECT_EQ(TalkingData().Calls("OnMissionCompleted").at(0)["mission"], "3");
  EXPECT_EQ(TalkingData().Calls("OnMissionFailed").at(0)["cause"], "failed");
  EXPECT_TRUE(log.Contains("[TalkingData] 统计玩家帐户!! ID=" + device +
                           " Type=REGISTERED Name= Age=0 Level=0 Gender=UNKNOW> ServerName=Kolvi"));

  // GameAnalytics: the empty custom ID, progressions, ad events as rewarded videos.
  EXPECT_EQ(GameAnalytics().Calls("SetCustomId").at(0)["customId"], "");
  // Joins status and name so that one comparison covers both. The start of the game is a
  // progression too, which is why four entries come from one GameStart and three level calls.
  std::vector<std::string> progressions;
  for (const json& r : GameAnalytics().Calls("NewProgressionEvent"))
    progressions.push_back(r["status"].get<std::string>() + " " + r["progression"].get<std::string>());
  EXPECT_EQ(progressions, (std::vector<std::string>{"Start event_start_game", "Start event_start_level3",
                                                    "Complete event_finish_level3", "Fail event_fail_level4"}));
  const auto ads = GameAnalytics().Calls("NewAdEvent");
  // Stops the test here if an event is absent, since the next lines index the list. The click
  // comes first, so the finished ad is at index 1.
  ASSERT_EQ(ads.size(), 2u);
  EXPECT_EQ(ads[1]["action"], "RewardReceived");
  EXPECT_EQ(ads[1]["adType"], "RewardedVideo");
  EXPECT_EQ(ads[1]["placement"], "shop");

  // Adjust and Facebook are only started.
  EXPECT_EQ(Field(Adjust().records(), "call"), std::vector<std::string>{"Start"});
  const json adjust = Adjust().records().at(0);
  EXPECT_EQ(adjust["environment"], "Production");
  EXPECT_EQ(adjust["logLevel"], "Error");
  EXPECT_EQ(adjust["sendInBackground"], true);
  EXPECT_EQ(adjust["eventBuffering"], true);
  // Starting Facebook leaves two records, with Init first, so the locale is read from record 0.
  EXPECT_EQ(Field(Facebook().records(), "call"), (std::vector<std::string>{"Init", "ActivateApp"}));
  EXPECT_EQ(Facebook().records().at(0)["javascriptSDKLocale"], "en_US");
}

TEST_F(AnalyticsTest, ServiceIdentifiersAreStoredSettingsAndEmptyWithoutThem) {
  {
    // The reference stays inside this block because the world is replaced right after it; the
    // second run fetches the manager anew.
    AnalyticsSDKManager& manager = Analytics();
    for (const auto& sdk : manager.m_sdks) EXPECT_EQ(sdk->sdkID(), "") << sdk->TypeName();
    EXPECT_EQ(TalkingData().records().at(0)["appId"], "");
    EXPECT_EQ(GameAnalytics().records().at(0)["gameKey"], "");
  }
  world_.reset();  // the next run, with identifiers set on the device
  engine::WorldOptions options;
  // The same data folder as before, so the second world stands for a later run on the same device.
  options.persistentDataPath = dataPath();
  world_ = std::make_unique<engine::World>(options);
  world_->scenes().CreateScene("Test");
  // The identifiers have to be stored before Analytics() is called, because the adapters read them
  // as they start. Set afterwards, they would leave the first records with empty IDs, as in the
  // first run.
  engine::Settings::SetString(TalkingDataSDK::kAppIdSetting, "0123456789abcdef0123456789abcdef");
  engine::Settings::SetString(AdjustSDK::kAppTokenSetting, "abc123def456");
  engine::Settings::SetString(FacebookSDK::kAppIdSetting, "1234567890123456");
  engine::Settings::SetString(engine::GameAnalyticsClient::kGameKeySetting, "game-key");
  engine::Settings::SetString(engine::GameAnalyticsClient::kSecretKeySetting, "secret-key");

  AnalyticsSDKManager& manager = Analytics();
  EXPECT_EQ(manager.m_sdks[0]->sdkID(), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(manager.m_sdks[1]->sdkID(), "");  // GameAnalytics keeps its keys to itself
  EXPECT_EQ(manager.m_sdks[2]->sdkID(), "abc123def456");
  EXPECT_EQ(manager.m_sdks[3]->sdkID(), "1234567890123456");
  // Record 0 belongs to the new run: the list in memory began again with the new world, or the
  // empty appId of the first run would still be found here.
  EXPECT_EQ(TalkingData().records().at(0)["appId"], "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(TalkingData().records().at(0)["channel"], "Android");
  EXPECT_EQ(Adjust().records().at(0)["appToken"], "abc123def456");
  EXPECT_EQ(Facebook().records().at(0)["appId"], "1234567890123456");
  EXPECT_EQ(GameAnalytics().records().at(0)["gameKey"], "game-key");
  EXPECT_EQ(GameAnalytics().records().at(0)["hasSecretKey"], true);
  // The journal may say that a secret key exists, but not what it is. The search runs over the
  // whole text of each record, so the key is found in whichever field it might turn up.
  for (const auto& record : GameAnalytics().records()) EXPECT_EQ(record.dump().find("secret-key"), std::string::npos);
}

TEST_F(AnalyticsTest, EachServiceWritesWhatItReceivedAsJsonLines) {
  AnalyticsSDKManager& manager = Analytics();
  manager.SetAccount("player-7", "Ann", "Kolvi", "Wechat");
  manager.LevelStart(2);
  manager.AdBegin("revive");
  // The files are read while the manager is still running, so each record has to be on disk by the
  // time its report returns, not just at shutdown.
  for (const engine::AnalyticsJournal* journal : {&TalkingData(), &GameAnalytics(), &Adjust(), &Facebook()}) {
    EXPECT_EQ(journal->path(), dataPath() / "analytics" / (journal->service() + ".jsonl"));
    std::ifstream in(journal->path());
    ASSERT_TRUE(in) << journal->service();
    std::vector<json> lines;
    // Every line is parsed by itself. A record broken over two lines, or one cut short, makes the
    // parser throw and the test fail.
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    // Compares number, order and content with the records in memory. The check for an empty list
    // after it is needed because two empty lists would be equal as well.
    EXPECT_EQ(lines, journal->records()) << journal->service();
    EXPECT_FALSE(lines.empty()) << journal->service();
  }
  EXPECT_EQ(TalkingData().Calls("SetProfile").at(0)["name"], "Ann");
  EXPECT_EQ(TalkingData().Calls("SetProfile").at(0)["accountId"], "player-7");
}

// A journal is a file of the data folder: a link in its place is not written through, nor a FIFO
// waited on; the records stay in memory and one warning says why.
TEST_F(AnalyticsTest, AJournalThatIsALinkOrAFifoIsNotWrittenThrough) {
  FARM_SKIP_IN_BROWSER_BUILD("makes a FIFO");
  // The journal's path is known before the manager exists, so the folder can be made and the
  // obstacles put in place before a service writes its first record.
  std::filesystem::create_directories(GameAnalytics().path().parent_path());
  const auto outside = dataPath() / "outside.txt";
  std::ofstream(outside) << "not a journal\n";
  std::filesystem::create_symlink(outside, GameAnalytics().path());
  // A plain open for writing on a FIFO that nobody reads blocks, so a journal opened that way
  // would hang the test at this point.
  ASSERT_EQ(::mkfifo(TalkingData().path().c_str(), 0600), 0);
  farmtest::LogCapture log;
  AnalyticsSDKManager& manager = Analytics();
  manager.GameStart();
  manager.LevelStart(1);
  EXPECT_EQ(GameAnalytics().Calls("NewProgressionEvent").size(), 2u);
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a journal\n");
  // The link must still be there too: replacing it by a regular file would leave the outside text
  // intact but remove something the journal did not create.
  EXPECT_TRUE(std::filesystem::is_symlink(GameAnalytics().path()));
  int link = 0;
  int fifo = 0;
  for (const auto& line : log.lines()) {
    link += line.message.find("it is a symbolic link") != std::string::npos;
    fifo += line.message.find("it is a FIFO") != std::string::npos;
  }
  // One warning per journal, not per record: GameAnalytics received at least the two progressions
  // checked above and still logs a single line.
  EXPECT_EQ(link, 1);
  EXPECT_EQ(fifo, 1);
}

// A plain file takes the name of the folder, so no journal can be created below it. Both
// progressions must still be found in memory.
TEST_F(AnalyticsTest, AnUnwritableJournalWarnsOnceAndKeepsItsRecords) {
  { std::ofstream blocker(dataPath() / "analytics"); }  // a file where the folder should be
  farmtest::LogCapture log;
  AnalyticsSDKManager& manager = Analytics();
  manager.GameStart();
  manager.LevelStart(1);
  EXPECT_EQ(GameAnalytics().Calls("NewProgressionEvent").size(), 2u);
  // Counts the lines of one service only, since the other journals share the blocked folder.
  int warnings = 0;
  for (const auto& line : log.lines())
    if (line.message.find("gameanalytics records are kept in memory only") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

TEST_F(AnalyticsTest, TheLoginPlatformPicksTheTalkingDataProfileType) {
  const std::pair<const char*, const char*> cases[] = {
      {"Wechat", "WECHAT"}, {"FaceBook", "QQ"}, {"None", "REGISTERED"}, {"", "REGISTERED"}};
  // Create gives a working adapter without the manager, so just this one writes to the TalkingData
  // journal.
  auto sdk = AnalyticsSDKBase::Create<TalkingDataSDK>();
  for (const auto& [platform, type] : cases) {
    sdk->SetAccount("id-1", "Bo", "Kolvi", platform);
    // Every SetAccount adds another SetProfile record, so the newest one is at the back; the first
    // would show "WECHAT" in all rounds.
    EXPECT_EQ(TalkingData().Calls("SetProfile").back()["type"], type) << platform;
  }
  // The new level shows up twice: in the profile the client holds from the last SetAccount, and as
  // a record of its own.
  sdk->OnLevelUp(9);
  EXPECT_EQ(engine::TalkingDataClient::Get().profile()->level, 9);
  EXPECT_EQ(TalkingData().Calls("SetProfileLevel").at(0)["level"], 9);
}

TEST_F(AnalyticsTest, OrderIdsAreThreeHyphenatedParts) {
  auto base = AnalyticsSDKBase::Create<GASDK>();
  auto talkingData = AnalyticsSDKBase::Create<TalkingDataSDK>();
  talkingData->SetAccount("acc", "", "Kolvi", "None");
  // A first part without hyphens, then 13 digits, then one or two digits. regex_match needs the
  // whole ID to fit, so the account used here must not contain a hyphen itself.
  const std::regex shape("([^-]+)-([0-9]{13})-([0-9]{1,2})");
  for (int i = 0; i < 20; ++i) {
    std::smatch parts;
    // The matches in parts point into the string that was searched, so each ID is kept in a named
    // variable until its parts are read.
    const std::string id = base->GetOrderID();
    ASSERT_TRUE(std::regex_match(id, parts, shape)) << id;
    // An adapter that has no account of its own uses this fixed first part, while TalkingData puts
    // the account ID there.
    EXPECT_EQ(parts[1], "10001");
    const std::string own = talkingData->GetOrderID();
    ASSERT_TRUE(std::regex_match(own, parts, shape)) << own;
    EXPECT_EQ(parts[1], "acc");
  }
  // A purchase request goes out under a new order ID of the adapter's own.
  talkingData->OnRequestPurchase("given", "gems_10", 0.99, "USD", 10, "store");
  const json charge = TalkingData().Calls("OnChargeRequest").at(0);
  EXPECT_NE(charge["orderId"], "given");
  // rfind with position 0 looks at the start of the text only, so 0 means the ID begins with the
  // account.
  EXPECT_EQ(charge["orderId"].get<std::string>().rfind("acc-", 0), 0u);
  EXPECT_EQ(charge["currencyAmount"], 0.99);
}

TEST_F(AnalyticsTest, EventParametersAsTextAndAsADictionary) {
  const EventArgs two = std::vector<CustomEventArgs>{{"level", 3}, {"reason", EventArgValue{}}};
  // Four spaces follow every pair, the last one included, and an argument without a value leaves
  // its place empty. Changing the spacing changes the expected text.
  EXPECT_EQ(AnalyticsSDKManager::EventArgsToString(two), "参数名:level  参数：3    参数名:reason  参数：    ");
  EXPECT_EQ(AnalyticsSDKManager::EventArgsToString(std::nullopt), "");
  EXPECT_EQ(CustomEventArgs("won", true).ToString(), "EventArg: Key = won   Value = True");
  EXPECT_EQ(CustomEventArgs("gone", EventArgValue{}).ToString(), "EventArg: Key = gone   Value = ");

  auto sdk = AnalyticsSDKBase::Create<AdjustSDK>();
  EXPECT_FALSE(sdk->GetEventArgsDictionary(std::nullopt));
  // The entry with an empty key is skipped and the others keep their order, so three arguments
  // give two entries.
  const auto dictionary = sdk->GetEventArgsDictionary(std::vector<CustomEventArgs>{{"", "x"}, {"a", 1}, {"b", "y"}});
  ASSERT_TRUE(dictionary);
  ASSERT_EQ(dictionary->size(), 2u);
  EXPECT_EQ((*dictionary)[0].first, "a");
  EXPECT_EQ((*dictionary)[1].first, "b");
  // A key that occurs twice is an error; neither the first nor the last value wins silently.
  EXPECT_THROW(sdk->GetEventArgsDictionary(std::vector<CustomEventArgs>{{"a", 1}, {"a", 2}}), std::invalid_argument);
}

TEST_F(AnalyticsTest, TheAdjustSceneObjectStartsTheSdkItselfUnlessSetToStartManually) {
  for (bool startManually : {false, true}) {
    // A new world for each round, so that the start count and the token of the first round do not
    // carry over into the second.
    world_.reset();
    engine::WorldOptions options;
    options.persistentDataPath = dataPath();
    world_ = std::make_unique<engine::World>(options);
    world_->scenes().CreateScene("Test");
    world().BeginCreationBatch();  // as a scene load: it wakes once its fields are set
    auto* own = engine::GameObject::Create("Adjust")->AddComponent<engine::AdjustSceneObject>();
    own->m_appToken = "scene-token";
    own->m_startManually = startManually;
    world().EndCreationBatch();
    // Fetched after the batch has ended, so the scene object has already woken. If it started the
    // SDK, the adapter must not start it again; if it was set to manual, the adapter does the one
    // start, with an empty token because no setting is stored.
    Analytics();
    EXPECT_EQ(engine::AdjustClient::Get().startCount(), 1) << startManually;
    EXPECT_EQ(engine::AdjustClient::Get().config().appToken, startManually ? "" : "scene-token");
  }
}

TEST_F(AnalyticsTest, AnInitialisedFacebookSdkIsOnlyActivatedAgain) {
  farmtest::LogCapture log;
  auto first = AnalyticsSDKBase::Create<FacebookSDK>();
  auto second = AnalyticsSDKBase::Create<FacebookSDK>();
  // The first adapter initialises and activates the SDK, the second finds it initialised and only
  // activates it: one Init, two activations.
  EXPECT_EQ(Facebook().Calls("Init").size(), 1u);
  EXPECT_EQ(engine::FacebookClient::Get().activationCount(), 2);
  EXPECT_TRUE(log.Contains("[FacebookAnalytics] Init Completed! AppID =  "));
}

}  // namespace

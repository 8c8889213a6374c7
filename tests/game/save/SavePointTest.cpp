// The record files and the key/value store as one save point, on the real game: a start puts
// together what belongs together, and nothing intact is overwritten by a new game: records that
// cannot be read (a changed or unreadable pass phrase setting), lost records and a damaged store
// are kept aside, and the farm comes back by itself once they read again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/GameBoot.h"
#include "core/GameMgr.h"
#include "core/GameParts.h"
#include "core/ui/UISaveNotice.h"
#include "data/tuning/DataMgr.h"
#include "economy/GoldMgr.h"
#include "farm/areas/AreaUnlockBase.h"
#include "game/save/SaveTestSupport.h"
#include "platform/loop/Application.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/kv/KeyValueStore.h"
#include "platform/storage/kv/KvOptions.h"
#include "platform/storage/record/RecordStore.h"
#include "platform/storage/settings/Settings.h"
#include "save/GameSaver.h"
#include "save/GameSaverConstant.h"
#include "save/KeptSaves.h"
#include "save/SavePassPhrase.h"
#include "save/SavePoint.h"
#include "save/records/RecordJson.h"
#include "support/TestWorld.h"

namespace farmtest {
namespace {

namespace fs = std::filesystem;

// What the player built: coins, areas open, an upgrade level.
struct Farm {
  int coins = 0;
  int open = 0;
  int capacity = 0;
  bool operator==(const Farm&) const = default;
};

void PrintTo(const Farm& farm, std::ostream* out) {
  *out << "{coins " << farm.coins << ", " << farm.open << " areas open, capacity level " << farm.capacity << "}";
}

class SavePointTest : public WorldTest {
 protected:
  void SetUp() override {
    if (!(GameParts::kAreas && GameParts::kPlayer && GameParts::kWorkers))
      GTEST_SKIP() << "the farm's parts are not all in the game yet";
    Launch(false);
  }

  // A launch of the game on the same device (the first one is the fixture's world).
  void Launch(bool again = true) {
    if (again) {
      world_.reset();
      engine::WorldOptions options;
      options.persistentDataPath = data_.Path();
      world_ = std::make_unique<engine::World>(options);
    }
    ASSERT_TRUE(StartGame(world()));
    ASSERT_TRUE(RunUntilPrepared(world()));
  }

  static GameMgr& Game() { return *GameMgr::Instance(); }

  static Farm Now() {
    Farm farm;
    farm.coins = Game().goldMgr()->GetGold(EGoldType::Coin);
    for (AreaUnlockBase* area : engine::SceneManager::Get().FindObjectsOfType<AreaUnlockBase>())
      if (area->IsUnlock()) ++farm.open;
    farm.capacity = Game().dataMgr()->GetLevel(ELevelType::Player_Capacity);
    return farm;
  }

  // Opens the cheapest locked area by paying on its plate, buys an upgrade, and leaves the game
  // (a focus loss saves).
  Farm PlayAndSave(int coins = 3000) {
    Game().goldMgr()->AddGold(EGoldType::Coin, coins);
    AreaUnlockBase* cheapest = nullptr;
    for (AreaUnlockBase* area : engine::SceneManager::Get().FindObjectsOfType<AreaUnlockBase>())
      if (!area->IsUnlock() && (!cheapest || area->m_nowRemainPrice < cheapest->m_nowRemainPrice)) cheapest = area;
    EXPECT_NE(cheapest, nullptr);
    if (cheapest) {
      cheapest->SetUnlockPay(true);
      for (int frame = 0; frame < 1200 && !cheapest->IsUnlock(); ++frame) world().Step();
      EXPECT_TRUE(cheapest->IsUnlock());
    }
    Game().dataMgr()->Upgrade(ELevelType::Player_Capacity);
    const Farm farm = Now();
    engine::Application::SendFocus(false);
    engine::Application::SendFocus(true);
    Frames(1);
    EXPECT_FALSE(SavePoint::Instance().Problem()) << SavePoint::Instance().Problem().value_or("");
    return farm;
  }

  fs::path Path(const std::string& name) const { return dataPath() / name; }
  int KeptFolders() const {
    int n = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Path(KeptSaves::kFolder), ec))
      if (entry.is_directory()) ++n;
    return n;
  }
  void SetPhrase(const std::string& phrase) {
    nlohmann::json settings = nlohmann::json::object();
    if (fs::exists(Path(engine::Settings::kFileName)))
      settings = nlohmann::json::parse(savetest::ReadBytes(Path(engine::Settings::kFileName)));
    if (phrase.empty()) settings.erase(SavePassPhrase::kSettingKey);
    else settings[SavePassPhrase::kSettingKey] = phrase;
    savetest::WriteBytes(Path(engine::Settings::kFileName), settings.dump());
  }
};

TEST_F(SavePointTest, ARecordAndTheStoreComeBackAsOneSavePoint) {
  const Farm saved = PlayAndSave();
  Launch();
  EXPECT_EQ(Now(), saved);
  // Both stores carry the save point's number.
  const std::int64_t number = SavePoint::Instance().Number();
  EXPECT_GT(number, 0);
  engine::storage::RecordStore files(dataPath(), SavePassPhrase::Current());
  EXPECT_EQ(files.Load(GameSaverConstant::g_identifier)->value("savePoint", std::int64_t{-1}), number);
  EXPECT_EQ(files.Load(GameSaverConstant::g_identifierBackUp)->value("savePoint", std::int64_t{-1}), number);
}

TEST_F(SavePointTest, RecordFilesLostOrOlderThanTheStoreAreRolledForwardFromItsCopy) {
  const Farm first = PlayAndSave();
  const std::string olderMain = savetest::ReadBytes(Path(GameSaverConstant::g_identifier));
  const std::string olderBackup = savetest::ReadBytes(Path(GameSaverConstant::g_identifierBackUp));
  Launch();
  const Farm second = PlayAndSave();
  ASSERT_NE(second, first);

  // Files of the save point before (a kill between the commit and the files).
  savetest::WriteBytes(Path(GameSaverConstant::g_identifier), olderMain);
  savetest::WriteBytes(Path(GameSaverConstant::g_identifierBackUp), olderBackup);
  LogCapture log;
  Launch();
  EXPECT_EQ(Now(), second);
  EXPECT_TRUE(log.Contains("its copy in the key/value store is used"));

  // No files at all.
  fs::remove(Path(GameSaverConstant::g_identifier));
  fs::remove(Path(GameSaverConstant::g_identifierBackUp));
  Launch();
  EXPECT_EQ(Now(), second);
  EXPECT_EQ(KeptFolders(), 0) << "nothing was lost, so nothing had to be kept";
}

TEST_F(SavePointTest, AnotherPassPhraseStartsANewGameAndThePutBackPhraseBringsTheFarmBack) {
  const Farm saved = PlayAndSave();
  world_.reset();
  SetPhrase("another phrase");
  Launch();
  EXPECT_NE(Now(), saved) << "neither the files nor the store's copy read under another phrase";
  EXPECT_EQ(KeptFolders(), 1);
  // The new game is played and saved over the live store.
  const Farm other = PlayAndSave(4000);
  ASSERT_NE(other, saved);

  world_.reset();
  SetPhrase("");
  Launch();
  EXPECT_EQ(Now(), saved);
  // The new game's save point is kept in turn, in case the other phrase was the one meant.
  EXPECT_EQ(KeptFolders(), 1);
  Launch();
  EXPECT_EQ(Now(), saved);
}

TEST_F(SavePointTest, AnUnreadableSettingsFileWritesNothingAndTheFarmIsThereOnceItReadsAgain) {
  const Farm saved = PlayAndSave();
  world_.reset();
  // A settings file that cannot be read: a folder in its place (no writer can replace that one).
  const std::string settings = savetest::ReadBytes(Path(engine::Settings::kFileName));
  fs::remove(Path(engine::Settings::kFileName));
  fs::create_directory(Path(engine::Settings::kFileName));
  Launch();
  EXPECT_NE(Now(), saved);
  engine::Application::SendFocus(false);
  ASSERT_TRUE(SavePoint::Instance().Problem());
  EXPECT_NE(SavePoint::Instance().Problem()->find("pass phrase"), std::string::npos);

  world_.reset();
  fs::remove(Path(engine::Settings::kFileName));
  savetest::WriteBytes(Path(engine::Settings::kFileName), settings);
  Launch();
  EXPECT_EQ(Now(), saved);
}

TEST_F(SavePointTest, ADamagedStoreIsKeptAsideAndNotPairedWithTheRecordsCoins) {
  const Farm saved = PlayAndSave();
  world_.reset();
  const fs::path db = engine::storage::DefaultKvPath(dataPath());
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(db.string() + suffix);
  savetest::WriteBytes(db, std::string(4096, 'x'));
  Launch();
  EXPECT_NE(Now().coins, saved.coins) << "the coins of a record whose areas are gone";
  EXPECT_EQ(Now().capacity, 1);
  ASSERT_EQ(KeptFolders(), 1);
  EXPECT_EQ(savetest::ReadBytes(Path(KeptSaves::kFolder) / "1" / "kv.sqlite3"), std::string(4096, 'x'));
}

TEST_F(SavePointTest, KeptCopiesAreBounded) {
  PlayAndSave();
  for (int i = 0; i < KeptSaves::kCopies + 2; ++i) {
    world_.reset();
    SetPhrase("phrase " + std::to_string(i));
    Launch();
    PlayAndSave();
  }
  EXPECT_EQ(KeptFolders(), KeptSaves::kCopies);
}

TEST_F(SavePointTest, AFailedSaveShowsANoticeOverTheFarmUntilASaveWorksAgain) {
  UISaveNotice* notice = engine::SceneManager::Get().FindObjectOfType<UISaveNotice>();
  ASSERT_NE(notice, nullptr) << "the UI scene has the notice";
  engine::GameObject* root = notice->m_noticeRoot.get();
  ASSERT_NE(root, nullptr);
  Frames(1);
  EXPECT_FALSE(root->activeInHierarchy());

  fs::remove(Path(GameSaverConstant::g_identifier));
  fs::create_directory(Path(GameSaverConstant::g_identifier));
  engine::Application::SendFocus(false);
  engine::Application::SendFocus(true);
  Frames(1);
  EXPECT_TRUE(root->activeInHierarchy());
  const std::string text = notice->m_noticeTx.get()->text();
  EXPECT_EQ(text.rfind("Progress is not being saved: ", 0), 0u) << text;
  EXPECT_NE(text.find("SaveData_1"), std::string::npos) << text;
  EXPECT_TRUE(fs::is_regular_file(Path(GameSaverConstant::g_identifierBackUp)));

  fs::remove(Path(GameSaverConstant::g_identifier));
  engine::Application::SendFocus(false);
  engine::Application::SendFocus(true);
  Frames(1);
  EXPECT_FALSE(root->activeInHierarchy());
}

TEST_F(SavePointTest, AStoreThatCannotBeOpenedIsSaidAsSoonAsANewGameWritesItsKeys) {
  world_.reset();
  for (const auto& entry : fs::directory_iterator(dataPath())) fs::remove_all(entry.path());
  fs::create_directory(engine::storage::DefaultKvPath(dataPath()));  // no database can be made there
  Launch();
  ASSERT_TRUE(SavePoint::Instance().Problem());
  EXPECT_NE(SavePoint::Instance().Problem()->find("could not be opened"), std::string::npos);
  EXPECT_FALSE(fs::exists(Path(GameSaverConstant::g_identifier))) << "a record without its store";
}

TEST_F(SavePointTest, FilesOfEarlierVersionsWithoutNumbersLoadAsBefore) {
  // A record without a save point number and a store without its copy, as earlier versions wrote,
  // in a folder of their own.
  auto tree = savetest::MakeTree(1234);
  const std::string phrase = SavePassPhrase::Current();
  world_.reset();
  for (const auto& entry : fs::directory_iterator(dataPath())) fs::remove_all(entry.path());
  tree->otherRecord.m_isFirstGame = false;
  tree->levels.currentLevelID = 3010101;
  engine::storage::RecordStore files(dataPath(), phrase);
  files.Save(GameSaverConstant::g_identifier, RecordToJson(*tree));
  {
    auto store = engine::storage::KeyValueStore::Open(engine::storage::DefaultKvPath(dataPath()));
    store.Set("Player_Capacity", std::int32_t{3});
  }
  Launch();
  EXPECT_EQ(Now().coins, 1234);
  EXPECT_EQ(Now().capacity, 3);
  EXPECT_EQ(KeptFolders(), 0);
}

}  // namespace
}  // namespace farmtest

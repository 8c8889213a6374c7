// The record facade: one load per process, no write before it, and the moments the game saves
// (the root manager on leaving, GameSaverApplication on pause and quit).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameMgr.h"
#include "core/SetupGame.h"
#include "game/save/SaveTables.h"
#include "game/save/SaveTestSupport.h"
#include "platform/loop/Application.h"
#include "platform/object/GameObject.h"
#include "platform/storage/record/RecordStore.h"
#include "runtime/log/Debugger.h"
#include "save/GameSaver.h"
#include "save/GameSaverApplication.h"
#include "save/GameSaverConstant.h"
#include "save/RecordFile.h"
#include "save/SavePassPhrase.h"
#include "support/TestWorld.h"

namespace {

// Drives the GameSaver facade and the components that call it, with item and level tables in
// place, and judges the results by what reaches the disk. The facade keeps one record per world:
// Record() loads it on first use, Save() does nothing until that has happened, and a later Load()
// keeps the record in memory. Application events such as focus loss, pause and quit then trigger
// the saves. Records are read back through a separate store, so that the checks do not disturb the
// loaded one.
class GameSaverTest : public farmtest::WorldTest {
 protected:
  savetest::SaveTables tables{savetest::StandardItems(), savetest::StandardLevels()};

  std::filesystem::path mainPath() const { return dataPath() / GameSaverConstant::g_identifier; }
  std::filesystem::path backupPath() const { return dataPath() / GameSaverConstant::g_identifierBackUp; }
  // Gives null when the file is missing. Each call reads afresh, so repeated calls see each new
  // save.
  std::unique_ptr<ObjPlayer> OnDisk(const std::string& identifier) {
    engine::storage::RecordStore store(dataPath(), SavePassPhrase::Current());
    return LoadRecordFile(store, identifier);
  }
};

TEST_F(GameSaverTest, TheFirstReadOfANewPlayerGivesAFilledFirstGameTree) {
  farmtest::LogCapture log;
  ObjPlayer& record = GameSaver::Instance().Record();
  EXPECT_TRUE(log.Contains("[Kolvi] 开始初始化存档数据，保存存档路径为:" + dataPath().string() + "/SaveData_1"));
  EXPECT_TRUE(log.Contains("[Kolvi] 没有存档，创建一份新的存档"));
  EXPECT_TRUE(record.otherRecord.m_isFirstGame);
  // The storage returns an empty tree, and the facade fills it from the tables: 50 of this item,
  // three levels with the first one current, and a real time stamp in place of "0".
  EXPECT_EQ(record.bag.GetItem(2010101)->count, 50);
  EXPECT_EQ(record.levels.currentLevelID, 3010101);
  EXPECT_EQ(record.levels.levels.size(), 3u);
  EXPECT_NE(record.saveTimeStamp, "0");
}

TEST_F(GameSaverTest, SavingBeforeTheFirstLoadWritesNothing) {
  GameSaver::Instance().Save();
  EXPECT_FALSE(std::filesystem::exists(mainPath()));
  EXPECT_FALSE(std::filesystem::exists(backupPath()));
  // Save must not load as a side effect, or a scene that never used the record would create files.
  EXPECT_FALSE(GameSaver::Instance().AlreadyLoaded());
}

TEST_F(GameSaverTest, TheRecordIsLoadedOncePerProcessAndSavedInPlace) {
  ObjPlayer& record = GameSaver::Instance().Record();
  record.bag.GetItem(2010101)->Add(25);
  GameSaver::Instance().Save();
  // Files changing under a loaded record are not read again.
  std::filesystem::remove(mainPath());
  std::filesystem::remove(backupPath());
  GameSaver::Instance().Load();
  // The same address shows that references handed out earlier stay valid after another Load. The
  // count is 50 from the table plus 25, so nothing was reset either.
  EXPECT_EQ(&GameSaver::Instance().Record(), &record);
  EXPECT_EQ(record.bag.GetItem(2010101)->count, 75);
}

TEST_F(GameSaverTest, ANewRunRestoresWhatTheLastOneSaved) {
  GameSaver::Instance().Record().bag.GetItem(2010101)->Add(1000);
  GameSaver::Instance().Save();
  // A second world on the same folder stands for the next start of the game. It begins with
  // nothing loaded, so the 1050 below (50 + 1000) must come from the file.
  engine::World next(engine::WorldOptions{.persistentDataPath = dataPath()});
  EXPECT_FALSE(GameSaver::Instance().AlreadyLoaded());
  EXPECT_EQ(GameSaver::Instance().Record().bag.GetItem(2010101)->count, 1050);
}

TEST_F(GameSaverTest, LeavingAGameEnteredThroughTheStartSceneSavesWithTheFirstGameFlagCleared) {
  // The manager looks for an object of this name to tell how the scene was entered, so it has to
  // exist before the component is added.
  engine::GameObject::Create(SetupGame::m_gameObjName);
  GameMgr* root = engine::GameObject::Create("GameMgr")->AddComponent<GameMgr>();
  ASSERT_TRUE(root->IsStartGameEnter);
  EXPECT_FALSE(std::filesystem::exists(mainPath()));

  engine::Application::SendFocus(false);
  auto saved = OnDisk(GameSaverConstant::g_identifier);
  ASSERT_NE(saved, nullptr);
  EXPECT_FALSE(saved->otherRecord.m_isFirstGame);
  EXPECT_TRUE(root->IsFirstGame);  // the running scene keeps its start-up view

  // Regaining focus saves nothing; the next loss (and a quit) save again.
  GameSaver::Instance().Record().bag.GetItem(2010101)->Add(5);
  engine::Application::SendFocus(true);
  // Memory already holds 55 while the file still says 50, which shows that gaining focus wrote
  // nothing.
  EXPECT_EQ(OnDisk(GameSaverConstant::g_identifier)->bag.GetItem(2010101)->count, 50);
  engine::Application::SendFocus(false);
  EXPECT_EQ(OnDisk(GameSaverConstant::g_identifier)->bag.GetItem(2010101)->count, 55);
  GameSaver::Instance().Record().bag.GetItem(2010101)->Add(5);
  engine::Application::Quit();
  // 50 + 5 + 5 gives 60. Looking at the backup shows that the save on quitting got through both
  // files.
  EXPECT_EQ(OnDisk(GameSaverConstant::g_identifierBackUp)->bag.GetItem(2010101)->count, 60);
  EXPECT_FALSE(OnDisk(GameSaverConstant::g_identifierBackUp)->otherRecord.m_isFirstGame);
}

TEST_F(GameSaverTest, ADirectlyOpenedFarmSceneNeitherLoadsNorSavesTheRecord) {
  // Without the start scene's object the manager treats the farm scene as opened directly, and the
  // same events that saved before now leave the disk alone.
  engine::GameObject::Create("GameMgr")->AddComponent<GameMgr>();
  engine::Application::SendFocus(false);
  engine::Application::Quit();
  EXPECT_FALSE(GameSaver::Instance().AlreadyLoaded());
  EXPECT_FALSE(std::filesystem::exists(mainPath()));
}

TEST_F(GameSaverTest, GameSaverApplicationSavesOnPauseAndQuitOnly) {
  // The order matters, because initialising switches normal-level lines off and would undo the
  // setting on the next line.
  KV::Debugger::EnsureInitialised();
  KV::Debugger::logSwitch = true;
  engine::GameObject::Create("Saver")->AddComponent<GameSaverApplication>();
  // Saving needs a loaded record. Without this call the pause below would write nothing, and the
  // test could not tell a pause from a resume.
  GameSaver::Instance().Load();
  farmtest::LogCapture log;

  // false means the game resumes. The component still logs its start line, then reports that no
  // save was made.
  engine::Application::SendPause(false);
  EXPECT_TRUE(log.Contains("[Kolvi] 开始游戏暂停存档...... focus =False"));
  EXPECT_TRUE(log.Contains("[Kolvi] 游戏暂停存档失败. focus =False"));
  EXPECT_FALSE(std::filesystem::exists(mainPath()));

  engine::Application::SendPause(true);
  EXPECT_TRUE(log.Contains("[Kolvi] 游戏暂停存档结束. focus =True"));
  EXPECT_TRUE(std::filesystem::exists(mainPath()));

  // The pause has already written both files, so a new name is needed to show that quitting saved
  // again.
  GameSaver::Instance().Record().name = "Quitter";
  engine::Application::Quit();
  EXPECT_TRUE(log.Contains("[Kolvi] 开始游戏退出存档......"));
  EXPECT_TRUE(log.Contains("[Kolvi] 游戏退出存档结束."));
  EXPECT_EQ(OnDisk(GameSaverConstant::g_identifier)->name, "Quitter");
  // The switch is global state and would otherwise stay on for later tests.
  KV::Debugger::logSwitch = false;
}

}  // namespace

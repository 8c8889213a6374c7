// The key/value side: what a first game and a directly opened scene may read and write, and that
// the writes of one focus loss (or one frame) reach the disk as one commit.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameMgr.h"
#include "core/SetupGame.h"
#include "game/save/SaveTables.h"
#include "platform/loop/Application.h"
#include "platform/object/GameObject.h"
#include "platform/storage/kv/KeyValueStore.h"
#include "platform/storage/kv/KvOptions.h"
#include "save/SaveMgr.h"
#include "support/TestWorld.h"

namespace {

using engine::storage::KeyValueStore;

// Runs the given actions from its focus-loss handler and from Update.
class Writer : public engine::Component {
 public:
  std::function<void()> onFocusLost;
  std::function<void()> onUpdate;
  void OnApplicationFocus(bool hasFocus) override {
    if (!hasFocus && onFocusLost) onFocusLost();
  }
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

class SaveMgrTest : public farmtest::WorldTest {
 protected:
  savetest::SaveTables tables{savetest::StandardItems(), savetest::StandardLevels()};

  // A farm scene's root manager, entered through the start scene or opened on its own.
  GameMgr* OpenFarm(bool throughStartScene) {
    if (throughStartScene && !engine::GameObject::Find(SetupGame::m_gameObjName))
      engine::GameObject::Create(SetupGame::m_gameObjName);
    return engine::GameObject::Create("GameMgr")->AddComponent<GameMgr>();
  }
  std::filesystem::path kvPath() const { return engine::storage::DefaultKvPath(dataPath()); }
  // What another process reading the file would see now.
  std::optional<std::int32_t> OnDisk(const std::string& key) const {
    return KeyValueStore::Open(kvPath()).GetInt32(key);
  }
};

TEST_F(SaveMgrTest, AFirstGameReadsNothingUntilTheNextFarmSceneAfterLeaving) {
  GameMgr* first = OpenFarm(true);
  SaveMgr* save = first->saveMgr();
  ASSERT_NE(save, nullptr);
  EXPECT_TRUE(first->IsFirstGame);
  EXPECT_TRUE(save->m_isFirstGame);

  save->SetSave("Chicken_Number", std::int32_t{3});
  save->Flush();
  EXPECT_EQ(OnDisk("Chicken_Number"), 3);
  EXPECT_EQ(save->SetLoad("Chicken_Number"), std::nullopt);

  // Leaving clears the record's flag; the running scene stays a first game.
  engine::Application::SendFocus(false);
  EXPECT_TRUE(first->IsFirstGame);
  EXPECT_EQ(save->SetLoad("Chicken_Number"), std::nullopt);

  engine::GameObject::DestroyImmediate(&first->gameObject());
  GameMgr* second = OpenFarm(true);
  EXPECT_FALSE(second->IsFirstGame);
  EXPECT_FALSE(second->saveMgr()->m_isFirstGame);
  EXPECT_EQ(second->saveMgr()->SetLoad<std::int32_t>("Chicken_Number"), 3);
}

TEST_F(SaveMgrTest, ADirectlyOpenedSceneStoresNothing) {
  GameMgr* root = OpenFarm(false);
  ASSERT_FALSE(root->IsStartGameEnter);
  root->saveMgr()->SetSave("7,UnlockState", true);
  root->saveMgr()->Flush();
  engine::Application::SendFocus(false);
  Frames(1);
  EXPECT_TRUE(KeyValueStore::Open(kvPath()).Keys().empty());
}

TEST_F(SaveMgrTest, AKeyNeverStoredOrOfAnotherTypeReadsAsNothing) {
  GameMgr* root = OpenFarm(true);
  SaveMgr* save = root->saveMgr();
  save->SetSave("7,UnlockState", true);
  save->SetSave("7,UnlockRemainPrice", std::int32_t{250});
  save->m_isFirstGame = false;  // as in a later run
  EXPECT_EQ(save->SetLoad<bool>("7,UnlockState"), true);
  EXPECT_EQ(save->SetLoad<std::int32_t>("7,UnlockRemainPrice"), 250);
  EXPECT_EQ(save->SetLoad<std::int32_t>("8,UnlockRemainPrice"), std::nullopt);
  farmtest::LogCapture log;
  EXPECT_EQ(save->SetLoad<std::int32_t>("7,UnlockState"), std::nullopt);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(SaveMgrTest, TheWritesOfOneFocusLossReachTheDiskAsOneCommit) {
  GameMgr* root = OpenFarm(true);
  SaveMgr* save = root->saveMgr();
  KeyValueStore reader = KeyValueStore::Open(kvPath());

  // Two savers, then an observer that runs last in the same notification.
  auto* levels = engine::GameObject::Create("Levels")->AddComponent<Writer>();
  levels->onFocusLost = [&] {
    save->SetSave("Chicken_Number", std::int32_t{4});
    save->SetSave("Worker_Number", std::int32_t{2});
  };
  auto* area = engine::GameObject::Create("Area")->AddComponent<Writer>();
  area->onFocusLost = [&] { save->SetSave("12,UnlockState", true); };
  std::vector<std::string> seenDuring;
  auto* observer = engine::GameObject::Create("Observer")->AddComponent<Writer>();
  observer->onFocusLost = [&] { seenDuring = reader.Keys(); };

  engine::Application::SendFocus(false);
  EXPECT_TRUE(seenDuring.empty());  // nothing committed while handlers still write
  EXPECT_EQ(reader.GetInt32("Chicken_Number"), 4);
  EXPECT_EQ(reader.GetInt32("Worker_Number"), 2);
  EXPECT_EQ(reader.GetBool("12,UnlockState"), true);

  // The next focus loss is a save point of its own.
  levels->onFocusLost = [&] { save->SetSave("Chicken_Number", std::int32_t{5}); };
  area->onFocusLost = nullptr;
  observer->onFocusLost = [&] { seenDuring = {std::to_string(*reader.GetInt32("Chicken_Number"))}; };
  engine::Application::SendFocus(false);
  EXPECT_EQ(seenDuring, std::vector<std::string>{"4"});
  EXPECT_EQ(reader.GetInt32("Chicken_Number"), 5);
}

TEST_F(SaveMgrTest, WritesMadeDuringAFrameCommitAtItsEnd) {
  GameMgr* root = OpenFarm(true);
  SaveMgr* save = root->saveMgr();
  KeyValueStore reader = KeyValueStore::Open(kvPath());
  std::optional<std::int32_t> seenInFrame = -1;
  auto* writer = engine::GameObject::Create("Writer")->AddComponent<Writer>();
  writer->onUpdate = [&] {
    save->SetSave("Player_Capacity", std::int32_t{6});
    seenInFrame = reader.GetInt32("Player_Capacity");
    writer->onUpdate = nullptr;
  };
  Frames(1);
  EXPECT_EQ(seenInFrame, std::nullopt);
  EXPECT_EQ(reader.GetInt32("Player_Capacity"), 6);
}

TEST_F(SaveMgrTest, UnloadingTheSceneCommitsWhatIsOpen) {
  GameMgr* root = OpenFarm(true);
  root->saveMgr()->SetSave("Worker_Capacity", std::int32_t{9});
  engine::GameObject::DestroyImmediate(&root->gameObject());
  EXPECT_EQ(OnDisk("Worker_Capacity"), 9);
}

}  // namespace

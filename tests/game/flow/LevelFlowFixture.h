#pragma once
// The level flow over a small content root of its own: an ITEMS table with the coin item (starting
// count 50), a LEVEL table of three levels (FarmA -> FarmB -> FarmC, the last one), the test
// tuning file, and farm scenes built in code: a root manager with its DataMgr, as the farms have.
// The start scene's "_AppObject" exists, so the farms save and restore; Restart() begins the next
// run of the game on the same data folder.
#include <memory>
#include <string>

#include "core/GameController.h"
#include "core/GameLevelManager.h"
#include "core/GameMgr.h"
#include "core/SetupGame.h"
#include "data/loader/GameConsts.h"
#include "data/tables/TableCodec.h"
#include "data/tuning/DataMgr.h"
#include "game/data/FarmFixture.h"
#include "game/data/TempContentRoot.h"
#include "game/flow/FlowFixture.h"
#include "save/GameSaver.h"

namespace farmtest {

class LevelFlowTest : public FlowTest {
 protected:
  static constexpr std::int32_t kLevelA = GameConsts::LevelFirst;
  static constexpr std::int32_t kLevelB = 3010102;
  static constexpr std::int32_t kLevelC = 3010103;

  LevelFlowTest() {
    ITEMS items;
    ITEMS_DATA coin;
    coin.ID = GameConsts::Coin;
    coin.INIT_COUNT = 50;
    items.Para.TryAdd(coin.ID, coin);
    content.Write("Data/ITEMS", EncodeTable(items));
    LEVEL levels;
    AddLevel(levels, kLevelA, "FarmA", kLevelB, 1);
    AddLevel(levels, kLevelB, "FarmB", kLevelC, 2);
    AddLevel(levels, kLevelC, "FarmC", 0, 3);
    content.Write("Data/LEVEL", EncodeTable(levels));
    content.Write(DataMgr::kDefaultTuningFile, std::string(kTestTuning));
    SetUpRun();
  }

  // The next run of the game on the same device: a new world, the same data folder.
  void Restart() {
    world_.reset();
    engine::WorldOptions options;
    options.persistentDataPath = data_.Path();
    world_ = std::make_unique<engine::World>(options);
    world_->scenes().CreateScene("Test");
    KV::Debugger::EnsureInitialised();
    KV::Debugger::logSwitch = true;
    RegisterLoadingScene();
    SetUpRun();
  }

  GameLevelManager& levels() { return *GameLevelManager::Instance(); }
  GameController& controller() { return *GameController::Instance(); }
  ObjLevels& record() { return GameSaver::Instance().Record().levels; }

  // Runs the change a request started to its end; false when none ran or it did not finish.
  bool Changed(int maxFrames = 200) { return changer().IsChanging() && FramesUntilChanged(maxFrames) > 0; }

  TempContentRoot content;

 private:
  static void AddLevel(LEVEL& levels, std::int32_t id, const char* scene, std::int32_t next, std::int32_t index) {
    LEVEL_DATA row;
    row.ID = id;
    row.NAME = std::string("Level of ") + scene;
    row.SCENE = scene;
    row.NEXT_ID = next;
    row.INDEX = index;
    levels.Para.TryAdd(id, row);
  }

  void SetUpRun() {
    engine::GameObject::DontDestroyOnLoad(engine::GameObject::Create(SetupGame::m_gameObjName));
    for (const char* farm : {"FarmA", "FarmB", "FarmC"})
      Scene(farm, [] {
        engine::GameObject* root = engine::GameObject::Create("GameMgr");
        engine::GameObject::Create("DataMgr", &root->transform())->AddComponent<DataMgr>();
        root->AddComponent<GameMgr>();
      });
    Scene("GameUI");
  }
};

}  // namespace farmtest

#pragma once
// A farm scene's root manager over a small content root of its own: an ITEMS table with the coin
// item (starting count 50), a one-level LEVEL table and an upgrade tuning file whose chicken-number
// list has three rows. With `startScene` the "_AppObject" of the start scene exists, so the game
// counts as entered through it (saving on); without it the farm scene was opened on its own.
#include <memory>
#include <string>

#include "core/GameMgr.h"
#include "core/SetupGame.h"
#include "data/loader/GameConsts.h"
#include "data/tables/TableCodec.h"
#include "data/tuning/DataMgr.h"
#include "game/data/TempContentRoot.h"
#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

namespace farmtest {

inline const char* kTestTuning = R"({
  "m_chickenLevelData": {
    "m_timeDataList": [{"m_cost": 11, "m_time": 6.5}, {"m_cost": 22, "m_time": 5.5}],
    "m_numberDataList": [{"m_cost": 30, "m_number": 2}, {"m_cost": 40, "m_number": 3}, {"m_cost": 0, "m_number": 4}],
    "m_typeDataList": [{"m_cost": 70}, {"m_cost": 0}]
  },
  "m_workerLevelData": {
    "m_numberDatalist": [{"m_cost": 12, "m_number": 0}, {"m_cost": 0, "m_number": 1}],
    "m_moveSpeedDataList": [{"m_cost": 13, "m_moveSpeed": 3.25}],
    "m_capacityDataList": [{"m_cost": 14, "m_capacity": 4}]
  },
  "m_playerLevelData": {
    "m_moveSpeedDataList": [{"m_cost": 15, "m_moveSpeed": 4.75}],
    "m_capacityDataList": [{"m_cost": 16}, {"m_cost": 0, "m_capacity": 9}]
  }
})";

class FarmFixture : public WorldTest {
 protected:
  FarmFixture() {
    ITEMS items;
    ITEMS_DATA coin;
    coin.ID = GameConsts::Coin;
    coin.INIT_COUNT = 50;
    items.Para.TryAdd(coin.ID, coin);
    content.Write("Data/ITEMS", EncodeTable(items));
    LEVEL levels;
    LEVEL_DATA first;
    first.ID = GameConsts::LevelFirst;
    first.SCENE = "Farm";
    levels.Para.TryAdd(first.ID, first);
    content.Write("Data/LEVEL", EncodeTable(levels));
    content.Write(DataMgr::kDefaultTuningFile, std::string(kTestTuning));
  }

  // Builds the farm scene's root with its DataMgr below it; the root manager initialises at once.
  GameMgr* OpenFarm(bool startScene) {
    if (startScene && !engine::GameObject::Find(SetupGame::m_gameObjName))
      engine::GameObject::Create(SetupGame::m_gameObjName);
    engine::GameObject* root = engine::GameObject::Create("GameMgr");
    engine::GameObject::Create("DataMgr", &root->transform())->AddComponent<DataMgr>();
    return root->AddComponent<GameMgr>();
  }

  TempContentRoot content;
};

}  // namespace farmtest

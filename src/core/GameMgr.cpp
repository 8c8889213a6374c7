#include "core/GameMgr.h"

#include "actors/player/CameraMgr.h"
#include "actors/player/PlayerMgr.h"
#include "actors/workers/WorkerMgr.h"
#include "core/GameLayers.h"
#include "core/GameParts.h"
#include "core/SetupGame.h"
#include "data/tuning/DataMgr.h"
#include "economy/GoldMgr.h"
#include "farm/areas/AreaMgr.h"
#include "feedback/VibrateMgr.h"
#include "platform/log/Log.h"
#include "runtime/events/EventCenter.h"
#include "runtime/pool/PoolManager.h"
#include "runtime/pool/PoolMgr.h"
#include "save/GameSaver.h"
#include "save/SaveMgr.h"

void GameMgr::Awake() {
  s_instance = engine::Ref<GameMgr>(this);
  if (!engine::GameObject::Find(SetupGame::m_gameObjName)) {
    // Opened on its own: a first game that saves nothing.
    IsStartGameEnter = false;
    IsFirstGame = true;
  } else {
    GameSaver::Instance().Load();
    IsFirstGame = GameSaver::Instance().Record().otherRecord.m_isFirstGame;
  }
  Init();
}

void GameMgr::Init() {
  GameLayers::ApplyCollisionMatrix();  // before anything walks or pays
  // The order matters: later managers read the ones before them while they initialise.
  InitClass(m_poolMgr, true);  // 1: pools are built on demand by the areas and workers
  InitClass<SaveMgr>(m_saveMgr, true);  // 2: reads IsFirstGame
  InitClass(m_dataMgr, false);  // 3: the farm scene provides it, with its tuning file
  if constexpr (GameParts::kPlayer) InitClass(m_playerMgr, true);  // 4
  if constexpr (GameParts::kAreas) InitClass(m_areaMgr, false);    // 5: builds the goods pools
  InitClass(m_goldMgr, true);                                      // 6
  if constexpr (GameParts::kWorkers) InitClass(m_workerMgr, false);  // 7: hires through the pools
  if constexpr (GameParts::kPlayer) InitClass(m_cameraMgr, false);   // 8
  InitClass(m_vibrateMgr, false);  // 9: the farm scene provides it, with its pulse durations
}

void GameMgr::Start() { CheckSceneStartGame(); }

void GameMgr::CheckSceneStartGame() {
  if (IsStartGameEnter) return;
  SetPlayGame();
  engine::Log::Info("不是从StartGame进入，直接开始游戏");
}

void GameMgr::SetPlayGame() {
  if constexpr (GameParts::kPlayer)
    if (PlayerMgr* players = playerMgr()) players->SetStartGame();
}

void GameMgr::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) SaveOnLeave();
}

void GameMgr::OnApplicationQuit() { SaveOnLeave(); }

void GameMgr::SaveOnLeave() {
  if (!IsStartGameEnter) return;
  GameSaver& saver = GameSaver::Instance();
  saver.Load();
  // The running scene keeps its own IsFirstGame; the next farm scene sees the cleared flag.
  saver.Record().otherRecord.SetNoFirstGame();
  saver.Save();
}

void GameMgr::OnDestroy() {
  // The registries are process-wide but their contents belong to this scene.
  EventCenter::Clear();
  Utils::PoolManager::Clear();
}

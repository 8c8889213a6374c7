#include "core/GameLevelManager.h"

#include "core/GameController.h"
#include "core/SceneChangeController.h"
#include "data/loader/DICT_LEVEL.h"
#include "data/loader/GameConsts.h"
#include "runtime/log/Debugger.h"
#include "save/GameSaver.h"

bool GameLevelManager::ChangeRunning(const char* request) {
  SceneChangeController* changer = SceneChangeController::Instance();
  if (!changer || !changer->IsChanging()) return false;
  KV::Debugger::LogWarning("[Kolvi] A scene change is running: {0} is ignored", request);
  return true;
}

void GameLevelManager::LoadCurrentLevel() {
  if (ChangeRunning("LoadCurrentLevel")) return;
  GameSaver& saver = GameSaver::Instance();
  saver.Load();
  ObjLevels& levels = saver.Record().levels;
  if (levels.currentLevelID != GameConsts::LevelFirst && !DICT_LEVEL::Para().Find(levels.currentLevelID)) {
    // The record names a level the table no longer has: without a way back the game would stay
    // where it is at every launch, so the player goes back to the first level.
    KV::Debugger::LogError("[Kolvi] 没有这一关 id={0}", levels.currentLevelID);
    KV::Debugger::LogDebug("[Kolvi] 回到第一关 id={0}", GameConsts::LevelFirst);
    levels.LevelUnlock(GameConsts::LevelFirst);
    levels.currentLevelID = GameConsts::LevelFirst;
  }
  LoadLevel(levels.currentLevelID);
}

bool GameLevelManager::LoadLevel(std::int32_t id) {
  if (ChangeRunning("LoadLevel")) return false;
  m_currentLevel = DICT_LEVEL::Para().Find(id);
  if (!m_currentLevel) {
    KV::Debugger::LogError("[Kolvi] 没有这一关 id={0}", id);
    return false;
  }
  SceneChangeController* changer = SceneChangeController::Instance();
  if (!changer) return false;
  changer->m_finish = [self = engine::Ref<GameLevelManager>(this)] {
    if (self) self->OnChangeFinished();
  };
  // The level scene first: it becomes the active scene.
  return changer->StartChange({m_currentLevel->SCENE.value_or(""), m_uiScene});
}

void GameLevelManager::UnlockLevel() {
  // Passing the level while its change runs would move the record on once per press.
  if (ChangeRunning("UnlockLevel")) return;
  GameSaver& saver = GameSaver::Instance();
  saver.Load();
  saver.Record().levels.LevelPassed(0);
  LoadCurrentLevel();
}

void GameLevelManager::OnChangeFinished() {
  KV::Debugger::Log("[Kolvi] 加载{0}场景成功", m_currentLevel ? m_currentLevel->SCENE.value_or("") : std::string());
  if (GameController* controller = GameController::Instance()) controller->GamePrepare();
}

std::string GameLevelManager::GetCurLevelName() const {
  if (!m_currentLevel) return kNoLevelName;
  return m_currentLevel->NAME.value_or("");
}

int GameLevelManager::GetCurLevelIdx() const { return m_currentLevel ? m_currentLevel->INDEX : 0; }

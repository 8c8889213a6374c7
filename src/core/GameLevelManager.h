#pragma once
// The level flow: which level of the level table is being played, the change to a level's scenes
// (its farm scene plus the UI scene) and, once they are up, the preparation state. It also moves
// the player on to the next level after a win.
//
// One scene change at a time: while one runs, every request to load a level is ignored (with a
// warning), so pressing "next" twice passes one level, not two.
#include <cstdint>
#include <string>

#include "data/tables/LEVEL.h"
#include "runtime/singleton/MonoSingleton.h"

class GameLevelManager : public KV::MonoSingleton<GameLevelManager> {
 public:
  std::string TypeName() const override { return "GameLevelManager"; }

  static constexpr const char* kNoLevelName = "无";

  // Loads the record's current level. A current level the table no longer has falls back to the
  // first level (after the error line), which becomes the record's current level.
  void LoadCurrentLevel();
  // False when no change started: the id is not in the level table (logged; the current level is
  // then nothing) or a scene change is running.
  bool LoadLevel(std::int32_t id);
  // Marks the current level passed and loads the next one (the same one after the last level).
  void UnlockLevel();
  // The scene change has finished: the game enters its preparation state.
  void OnChangeFinished();

  std::string GetCurLevelName() const;
  int GetCurLevelIdx() const;

  // A row of the process-wide level table, or nothing.
  const LEVEL_DATA* m_currentLevel = nullptr;
  std::string m_uiScene = "GameUI";

 private:
  // True (with a warning naming `request`) while a scene change runs.
  static bool ChangeRunning(const char* request);
};

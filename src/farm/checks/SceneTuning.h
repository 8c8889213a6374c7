#pragma once
// The upgrade tuning that a farm being loaded will run on, for the load-time checks that compare
// content with it (a rack house's chicken places against the chicken-number rows, the egg levels
// against the chicken types): the rows of the file named by the DataMgr of the same load.
#include <optional>
#include <string>

#include "data/tuning/Upgrade_ChickenLevelData.h"
#include "data/tuning/Upgrade_PlayerLevelData.h"
#include "data/tuning/Upgrade_WorkerLevelData.h"

namespace engine {
class GameObject;
}

struct SceneTuning {
  std::string file;
  Upgrade_ChickenLevelData chicken;
  Upgrade_WorkerLevelData worker;
  Upgrade_PlayerLevelData player;
};

// The tuning of the load `object` belongs to, or nothing when that load has no DataMgr (a template
// on its own, a test scene without one). A tuning file that cannot be read throws StartupError.
std::optional<SceneTuning> FindSceneTuning(const engine::GameObject& object);

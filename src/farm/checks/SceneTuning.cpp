#include "farm/checks/SceneTuning.h"

#include "data/tuning/DataMgr.h"
#include "data/tuning/UpgradeTuningFile.h"
#include "platform/object/GameObject.h"

std::optional<SceneTuning> FindSceneTuning(const engine::GameObject& object) {
  // A load is checked below one holder (the staging area, or the template library): the top of
  // the hierarchy is that holder, and the load's DataMgr lies somewhere below it, inactive.
  const engine::GameObject* top = &object;
  while (top->parentObject()) top = top->parentObject();
  const DataMgr* data = top->GetComponentInChildren<DataMgr>(true);
  if (!data) return std::nullopt;
  SceneTuning tuning;
  tuning.file = data->m_tuningFile;
  ReadUpgradeTuning(tuning.file, tuning.chicken, tuning.worker, tuning.player);
  return tuning;
}

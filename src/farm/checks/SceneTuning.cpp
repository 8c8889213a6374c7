#include "farm/checks/SceneTuning.h"

#include "data/tuning/DataMgr.h"
#include "data/tuning/UpgradeTuningFile.h"
#include "platform/object/GameObject.h"
#include "platform/storage/resources/Resources.h"

#include <utility>

std::optional<SceneTuning> FindSceneTuning(const engine::GameObject& object) {
  // A load is checked below one holder (the staging area, or the template library): the top of
  // the hierarchy is that holder, and the load's DataMgr lies somewhere below it, inactive.
  const engine::GameObject* top = &object;
  while (top->parentObject()) top = top->parentObject();
  const DataMgr* data = top->GetComponentInChildren<DataMgr>(true);
  if (!data) return std::nullopt;
  // Every area of a farm asks while the farm loads: the file is parsed again only when its text changed.
  static std::optional<std::pair<std::string, SceneTuning>> last;  // the text read and its rows
  const std::optional<std::string> text = engine::Resources::LoadText(data->m_tuningFile);
  if (text && last && last->second.file == data->m_tuningFile && last->first == *text) return last->second;
  SceneTuning tuning;
  tuning.file = data->m_tuningFile;
  ReadUpgradeTuning(tuning.file, tuning.chicken, tuning.worker, tuning.player);
  // Kept only when the file held that text throughout the read.
  if (text && engine::Resources::LoadText(data->m_tuningFile) == text) last.emplace(*text, tuning);
  return tuning;
}

/*
 * Keeps the level records and moves currentLevelID along the table's NEXT_ID chain. Init fills in
 * missing records, LevelPassed marks the current level and steps on, and LevelUnlock jumps
 * straight to a given level.
 */
#include "save/records/ObjLevels.h"

#include "data/loader/DICT_LEVEL.h"
#include "data/loader/GameConsts.h"
#include "runtime/log/Debugger.h"
#include "save/GameSaver.h"

ObjLevels::ObjLevels(const ObjLevels& other) : currentLevelID(other.currentLevelID) {
  levels.reserve(other.levels.size());
  for (const auto& record : other.levels) levels.push_back(std::make_unique<ObjLevelRecord>(*record));
}

void ObjLevels::Init() {
  KV::Debugger::LogDebug("[Kolvi] 根据levels数据表创建关卡数据");
  // A loaded tree with a non-zero level keeps its place; only the unset 0 is replaced.
  if (currentLevelID == 0) currentLevelID = GameConsts::LevelFirst;
  for (const auto& [id, row] : DICT_LEVEL::Para()) {
    if (row) CreateLevel(row->ID);
  }
}

ObjLevelRecord* ObjLevels::GetLevel(std::int32_t id) const {
  for (const auto& record : levels)
    if (record->levelID == id) return record.get();
  return nullptr;
}

ObjLevelRecord* ObjLevels::CreateLevel(std::int32_t id) {
  KV::Debugger::Log("[Kolvi] 创建关卡 id={0}", id);
  if (ObjLevelRecord* existing = GetLevel(id)) {
    KV::Debugger::Log("[Kolvi] 创建关卡失败 已经存在 id={0}", id);
    return existing;
  }
  levels.push_back(std::make_unique<ObjLevelRecord>(id));
  KV::Debugger::Log("[Kolvi] 创建关卡成功 id={0}", id);
  return levels.back().get();
}

bool ObjLevels::LevelPassed(std::int32_t newScore) {
  ObjLevelRecord* current = GetLevel(currentLevelID);
  if (!current) return false;
  current->UpdateScore(newScore);
  current->levelState = LevelState::Passed;

  // A level removed from the table since the tree was saved has no next level: treat it as the
  // last one rather than read a row that is not there.
  const LEVEL_DATA* row = DICT_LEVEL::Para().Find(currentLevelID);
  // 0 means "no next level", whether it comes from NEXT_ID or from a missing row.
  const std::int32_t nextId = row ? row->NEXT_ID : 0;
  if (nextId == 0) {
    KV::Debugger::Log("[Kolvi] 这是最后一关 {0}", currentLevelID);
    return true;
  }
  // With current level 1 and NEXT_ID 2, record 2 becomes Unlock and currentLevelID becomes 2. If
  // level 2 has no record, currentLevelID stays at 1 and the pass is still saved.
  if (ObjLevelRecord* next = GetLevel(nextId)) {
    next->levelState = LevelState::Unlock;
    currentLevelID = nextId;
  }
  // Saving comes after the step, so the stored tree holds both the passed level and the new
  // current one.
  GameSaver::Instance().Save();
  return true;
}

bool ObjLevels::LevelUnlock(std::int32_t id) {
  ObjLevelRecord* record = GetLevel(id);
  if (!record) return false;
  record->levelState = LevelState::Unlock;
  // An unknown id has returned by now, so this never points currentLevelID at a level without a
  // record.
  currentLevelID = id;
  return true;
}

/*
 * Keeps one current level per upgrade type and uses it as an index, counted from 1, into the
 * tuning lists that supply the value, the price and the maximum. Init must read the lists before
 * loading levels, because stored levels are limited by the list sizes. Upgrade checks everything
 * first, then pays, raises the level and sends the events; it does not save. The levels reach
 * SaveMgr through SaveOrLoad(true), which runs on lost focus, on quit and at save points.
 */
#include "data/tuning/DataMgr.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameMgr.h"
#include "data/tuning/UpgradeTuningFile.h"
#include "economy/EGoldType.h"
#include "runtime/log/Debugger.h"
#include "economy/GoldMgr.h"
#include "platform/log/Log.h"
#include "runtime/events/EventCenter.h"
#include "runtime/util/Format.h"
#include "save/SaveMgr.h"

namespace {

// Row `level` (from 1) of a list, or nullptr.
template <class Row>
const Row* RowAt(const std::vector<Row>& list, int level) {
  // Testing for values below 1 first keeps the cast from wrapping a negative level into a huge
  // index. Level 3 reads index 2, and an empty list gives nullptr for every level.
  if (level < 1 || static_cast<std::size_t>(level) > list.size()) return nullptr;
  return &list[static_cast<std::size_t>(level - 1)];
}

// The type as a log line shows it: its name, or its number when it has none.
std::string LevelTypeName(ELevelType type) {
  const std::string_view name = ToString(type);
  return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

}  // namespace

void DataMgr::reflect(engine::FieldVisitor& v) { engine::Field(v, "m_tuningFile", m_tuningFile); }

void DataMgr::Init() {
  ReadUpgradeTuning(m_tuningFile, m_chickenLevelData, m_workerLevelData, m_playerLevelData);
  InitLevel();
}

void DataMgr::InitLevel() {
  m_levelDic.clear();
  // Relies on the enumerators being numbered from 0 to kLevelTypeCount - 1. Filling the map here
  // also decides what gets saved and loaded, since SaveOrLoad walks the map.
  for (int i = 0; i < kLevelTypeCount; ++i) m_levelDic[static_cast<ELevelType>(i)] = 1;
  SaveOrLoad(false);
}

void DataMgr::SaveOrLoad(bool isSave) {
  GameMgr* root = GameMgr::Instance();
  // Until the game has been entered nothing is loaded or saved, and InitLevel then leaves every
  // level at 1.
  if (!root || !root->IsStartGameEnter) return;
  SaveMgr* save = root->saveMgr();
  if (!save) return;
  if (isSave) {
    // The type's name is the save key in both directions, so changing what ToString returns would
    // orphan the stored level and put it back to 1.
    for (const auto& [type, level] : m_levelDic) save->SetSave(ToString(type), static_cast<std::int32_t>(level));
    return;
  }
  // Stands after the save branch, so a first game still writes its levels and skips just the
  // loading.
  if (root->IsFirstGame) return;
  for (auto& [type, level] : m_levelDic) {
    std::optional<std::int32_t> stored = save->SetLoad<std::int32_t>(ToString(type));
    if (!stored) continue;
    const int maxLevel = GetMaxLevel(type);
    if (*stored < 1) {
      // Never written by the game: damage. The first level stands, and the next save mends it.
      KV::Debugger::LogError("[DataMgr] stored level {0} of {1} is below 1: the entry is damaged, level 1 is used",
                             *stored, ToString(type));
      level = 1;
    } else if (*stored > maxLevel) {
      // The table may have lost rows since the save: its last row stands.
      KV::Debugger::LogError("[DataMgr] stored level {0} of {1} is above the table's last level {2}: {2} is used",
                             *stored, ToString(type), maxLevel);
      level = maxLevel;
    } else {
      level = *stored;
    }
  }
}

int DataMgr::GetLevel(ELevelType type) const {
  auto it = m_levelDic.find(type);
  return it == m_levelDic.end() ? 1 : it->second;
}

int DataMgr::GetLevel(ELevelType type, LevelValue& value) const {
  const int level = GetLevel(type);
  // Cleared before the switch so that a variable the caller reuses does not keep an old quantity
  // when the type has none or the level has no row.
  value = std::monostate{};
  switch (type) {
    case ELevelType::Chicken_CreateEggTime:
      if (auto* row = RowAt(m_chickenLevelData.DataList_CreateEggTime(), level)) value = row->CreateTime();
      break;
    case ELevelType::Chicken_Number:
      if (auto* row = RowAt(m_chickenLevelData.DataList_Number(), level)) value = row->Number();
      break;
    // This type has a row list with prices but no quantity to report, so `value` stays empty.
    case ELevelType::Chicken_Type:
      break;
    case ELevelType::Worker_Number:
      if (auto* row = RowAt(m_workerLevelData.DataList_Number(), level)) value = row->Number();
      break;
    case ELevelType::Worker_MoveSpeed:
      if (auto* row = RowAt(m_workerLevelData.DataList_MoveSpeed(), level)) value = row->MoveSpeed();
      break;
    case ELevelType::Worker_Capacity:
      if (auto* row = RowAt(m_workerLevelData.DataList_Capacity(), level)) value = row->Capacity();
      break;
    case ELevelType::Player_MoveSpeed:
      if (auto* row = RowAt(m_playerLevelData.DataList_MoveSpeed(), level)) value = row->MoveSpeed();
      break;
    case ELevelType::Player_Capacity:
      if (auto* row = RowAt(m_playerLevelData.DataList_Capacity(), level)) value = row->Capacity();
      break;
  }
  return level;
}

template <class F>
int DataMgr::WithList(ELevelType type, int outside, F&& f) const {
  // The lists have different row types, so `f` is a generic callable instantiated for each of them
  // and must return something convertible to int. A value that matches no case falls out of the
  // switch to `outside`.
  switch (type) {
    case ELevelType::Chicken_CreateEggTime: return f(m_chickenLevelData.DataList_CreateEggTime());
    case ELevelType::Chicken_Number: return f(m_chickenLevelData.DataList_Number());
    case ELevelType::Chicken_Type: return f(m_chickenLevelData.DataList_Type());
    case ELevelType::Worker_Number: return f(m_workerLevelData.DataList_Number());
    case ELevelType::Worker_MoveSpeed: return f(m_workerLevelData.DataList_MoveSpeed());
    case ELevelType::Worker_Capacity: return f(m_workerLevelData.DataList_Capacity());
    case ELevelType::Player_MoveSpeed: return f(m_playerLevelData.DataList_MoveSpeed());
    case ELevelType::Player_Capacity: return f(m_playerLevelData.DataList_Capacity());
  }
  return outside;
}

int DataMgr::GetMaxLevel(ELevelType type) const {
  return WithList(type, 1, [](const auto& list) { return static_cast<int>(list.size()); });
}

int DataMgr::GetCost(ELevelType type) const {
  // The price of a step sits in the row of the level being left: going from 3 to 4 costs what row
  // 3 says. The last row's price can still be returned at the maximum level, so callers must check
  // the maximum separately.
  return WithList(type, 0, [level = GetLevel(type)](const auto& list) {
    const auto* row = RowAt(list, level);
    return row ? row->Cost() : 0;
  });
}

void DataMgr::Upgrade(ELevelType type) {
  auto it = m_levelDic.find(type);
  if (it == m_levelDic.end()) {
    engine::Log::Info(KV::Format("<color=yellow>升级失败，类型为={0}，不包含该类型</color>", LevelTypeName(type)));
    return;
  }
  // Comes before the price check, because having enough coins says nothing about whether a next
  // row exists.
  if (it->second >= GetMaxLevel(type)) {
    engine::Log::Info(KV::Format("<color=yellow>升级失败，类型为={0}，已达最大等级</color>", type));
    return;
  }
  // The purse refuses a reduce it cannot cover without a word, so the price is checked here: an
  // upgrade must never be had for free.
  const int cost = GetCost(type);
  GameMgr* root = GameMgr::Instance();
  GoldMgr* gold = root ? root->goldMgr() : nullptr;
  // Without a GoldMgr the balance counts as 0, so an upgrade with a price is refused and one
  // priced 0 goes through, which is why the charge below tests `gold` again.
  const int coins = gold ? gold->GetGold(EGoldType::Coin) : 0;
  // Exactly enough is enough: 50 coins cover a price of 50 but not 51. A negative price is
  // refused, so ReduceGold never receives a negative amount.
  if (cost < 0 || coins < cost) {
    engine::Log::Info(
        KV::Format("<color=yellow>升级失败，类型为={0}，金币不足：需要={1}，拥有={2}</color>", type, cost, coins));
    return;
  }
  if (gold) gold->ReduceGold(EGoldType::Coin, cost);
  // Raised after paying, with the price taken from the old level, and before the events, so a
  // listener that calls GetLevel or GetCost sees the new level.
  it->second += 1;
  EventCenter::Dispatch(EventName::Upgrade, type);
  EventCenter::Dispatch(EventName::UpgradeRefreshUI);
  engine::Log::Info(KV::Format("<color=yellow>升级成功，类型为={0}，等级为={1}</color>", type, it->second));
}

void DataMgr::OnApplicationFocus(bool hasFocus) {
  // Regaining focus loads nothing, so levels bought since the last save are not overwritten in
  // memory.
  if (!hasFocus) SaveOrLoad(true);
}

void DataMgr::OnApplicationQuit() { SaveOrLoad(true); }

#pragma once
// The farm's eight upgrade levels: their current level, the tuning row of every level (value and
// price of the next step), buying an upgrade, and saving the levels through SaveMgr.
//
// The tuning rows are content: Init reads them from the file named by m_tuningFile (see
// UpgradeTuningFile.h), set per farm scene, so every farm can have its own curve.
//
// Levels lie between 1 and the row count of their list: a stored level above the row count (rows
// removed since it was saved) is lowered to it, one below 1 raised to 1, and a missing key keeps 1.
#include <map>
#include <string>

#include "core/IMgr.h"
#include "save/ISaveWriter.h"
#include "data/tuning/ELevelType.h"
#include "data/tuning/LevelValue.h"
#include "data/tuning/Upgrade_ChickenLevelData.h"
#include "data/tuning/Upgrade_PlayerLevelData.h"
#include "data/tuning/Upgrade_WorkerLevelData.h"
#include "platform/object/Component.h"

class DataMgr : public engine::Component, public IMgr, public ISaveWriter {
 public:
  static constexpr const char* kDefaultTuningFile = "tuning/Upgrade.json";

  // Editor-set: the tuning file of this farm, relative to the content root.
  std::string m_tuningFile = kDefaultTuningFile;

  // Reads the tuning rows (StartupError when they are missing or unreadable), then InitLevel.
  void Init() override;
  // Every level to 1, then the saved levels.
  void InitLevel();
  void SaveOrLoad(bool isSave);

  // The current level; 1 for a type without one.
  int GetLevel(ELevelType type) const;
  // The current level, and in `value` the quantity at that level (empty for Chicken_Type and for
  // a value outside the enumeration).
  int GetLevel(ELevelType type, LevelValue& value) const;
  // The row count of the type's list; 1 outside the enumeration.
  int GetMaxLevel(ELevelType type) const;
  // The price of the next upgrade; 0 outside the enumeration.
  int GetCost(ELevelType type) const;
  // Charges GetCost through GoldMgr, raises the level, dispatches EventName::Upgrade then
  // EventName::UpgradeRefreshUI. Refused (logged, nothing changes) at the maximum level and when
  // the coins do not cover the price.
  void Upgrade(ELevelType type);

  const Upgrade_ChickenLevelData& chickenLevelData() const { return m_chickenLevelData; }
  const Upgrade_WorkerLevelData& workerLevelData() const { return m_workerLevelData; }
  const Upgrade_PlayerLevelData& playerLevelData() const { return m_playerLevelData; }

  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;
  // Every save point carries the levels as they are.
  void WriteSavePoint() override { SaveOrLoad(true); }
  void reflect(engine::FieldVisitor& v) override;
  // Load-time check: the tuning file reads (DataMgrCheck.cpp).
  void Validate(engine::ContentCheck& check) override;

 private:
  // f(the type's row list), or `outside` for a value outside the enumeration.
  template <class F>
  int WithList(ELevelType type, int outside, F&& f) const;

  Upgrade_ChickenLevelData m_chickenLevelData;
  Upgrade_WorkerLevelData m_workerLevelData;
  Upgrade_PlayerLevelData m_playerLevelData;
  std::map<ELevelType, int> m_levelDic;
};

#pragma once
// The upgrade tuning rows are content: one JSON file under the content root that holds the three
// row lists with the field names of the row classes:
//
//   {"m_chickenLevelData": {"m_timeDataList": [{"m_cost": 20, "m_time": 6.0}, ...],
//                           "m_numberDataList": [...], "m_typeDataList": [...]},
//    "m_workerLevelData": {"m_numberDatalist": [...], "m_moveSpeedDataList": [...], "m_capacityDataList": [...]},
//    "m_playerLevelData": {"m_moveSpeedDataList": [...], "m_capacityDataList": [...]}}
//
// A row's missing field keeps the row's default. Every list needs at least one row.
#include <string>

#include "data/tuning/Upgrade_ChickenLevelData.h"
#include "data/tuning/Upgrade_PlayerLevelData.h"
#include "data/tuning/Upgrade_WorkerLevelData.h"

// Reads `file` (relative to the content root) into the three lists. A missing or malformed file, an
// unknown field or an empty list throws StartupError naming the file and the fault: the farm can
// not run without a price and a value for every level.
void ReadUpgradeTuning(const std::string& file, Upgrade_ChickenLevelData& chicken, Upgrade_WorkerLevelData& worker,
                       Upgrade_PlayerLevelData& player);

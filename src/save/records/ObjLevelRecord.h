#pragma once
// The player's progress on one level.
#include <cstdint>

#include "save/records/LevelState.h"

class ObjLevelRecord {
 public:
  std::int32_t levelID = 0;
  std::int32_t score = 0;
  std::int32_t bestScore = 0;
  LevelState levelState = LevelState::Lock;

  // A record always names its level: there is no parameterless constructor.
  explicit ObjLevelRecord(std::int32_t levelID) : levelID(levelID) {}
  ObjLevelRecord(const ObjLevelRecord& other);
  ObjLevelRecord& operator=(const ObjLevelRecord& other) = default;

  void UpdateScore(std::int32_t newScore);
};

#pragma once
// The level records and the level the player is on.
#include <cstdint>
#include <memory>
#include <vector>

#include "save/records/ObjLevelRecord.h"

class ObjLevels {
 public:
  std::vector<std::unique_ptr<ObjLevelRecord>> levels;
  // 0: no level chosen yet (Init makes it the first level).
  std::int32_t currentLevelID = 0;

  ObjLevels() = default;
  ObjLevels(const ObjLevels& other);
  ObjLevels(ObjLevels&&) noexcept = default;
  ObjLevels& operator=(ObjLevels&&) noexcept = default;
  ObjLevels& operator=(const ObjLevels&) = delete;

  // Chooses the first level when none is chosen and adds a Lock record for every level of the
  // LEVEL table that has none.
  void Init();
  ObjLevelRecord* GetLevel(std::int32_t id) const;
  // Returns the existing record unchanged when there is one.
  ObjLevelRecord* CreateLevel(std::int32_t id);
  // Marks the current level passed and moves on to the next one (saving the whole tree); false
  // when the current level has no record. A current level the table no longer knows counts as the
  // last level.
  bool LevelPassed(std::int32_t newScore);
  bool LevelUnlock(std::int32_t id);
};

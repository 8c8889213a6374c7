#pragma once
// The root of the player's progress: bag, levels and other flags, stored as one document.
#include <string>

#include "save/records/ObjBag.h"
#include "save/records/ObjBase.h"
#include "save/records/ObjLevels.h"
#include "save/records/ObjOtherRecord.h"

class ObjPlayer : public ObjBase {
 public:
  std::string name = "Player";
  // Milliseconds since 1970-01-01 UTC of the last Init, as decimal text.
  std::string saveTimeStamp = "0";
  ObjBag bag;
  ObjLevels levels;
  ObjOtherRecord otherRecord;

  ObjPlayer() = default;
  ObjPlayer(const ObjPlayer& other);
  ObjPlayer(ObjPlayer&&) noexcept = default;
  ObjPlayer& operator=(ObjPlayer&&) noexcept = default;
  ObjPlayer& operator=(const ObjPlayer&) = delete;

  // Brings a new or loaded tree up to date: stamps the time, then adds the levels and items the
  // tables gained since it was saved. Stored counts, scores and states are kept.
  void Init();
};

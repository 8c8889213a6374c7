#pragma once
// Whether the farm that is up now is complete (every one of its areas open), and the moment it
// becomes so. A farm that comes up complete (loaded from a save) is complete from its first look,
// without a moment: only a farm seen incomplete and then complete has just been completed.
#include <vector>

#include "platform/object/Ref.h"

class AreaUnlockBase;
class GameMgr;

class FarmCompletion {
 public:
  // Looks at the farm up now; true exactly once, on the look that sees its last area open.
  bool Look();
  bool complete() const { return complete_; }

 private:
  bool AllOpen();

  engine::Ref<GameMgr> game_;
  std::vector<engine::Ref<AreaUnlockBase>> locked_;
  bool hasAreas_ = false;
  bool complete_ = false;
};

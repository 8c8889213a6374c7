#include "core/ui/FarmCompletion.h"

#include "core/GameMgr.h"
#include "farm/areas/AreaUnlockBase.h"
#include "platform/object/GameObject.h"

bool FarmCompletion::AllOpen() {
  if (!hasAreas_) return false;
  // The areas still locked, from the last one found locked: most looks stop at the first.
  while (!locked_.empty()) {
    const AreaUnlockBase* area = locked_.back().get();
    if (area && !area->IsUnlock()) return false;
    locked_.pop_back();
  }
  return true;
}

bool FarmCompletion::Look() {
  GameMgr* game = GameMgr::Instance();
  if (game != game_.get()) {
    // Another farm (or none): its areas, hidden ones too (a locked group's racks).
    game_ = engine::Ref<GameMgr>(game);
    locked_.clear();
    hasAreas_ = false;
    if (game)
      for (AreaUnlockBase* area : game->gameObject().GetComponentsInChildren<AreaUnlockBase>(true)) {
        hasAreas_ = true;
        if (!area->IsUnlock()) locked_.emplace_back(area);
      }
    complete_ = AllOpen();
    return false;
  }
  if (complete_ || !game) return false;
  complete_ = AllOpen();
  return complete_;
}

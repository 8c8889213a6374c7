#include "core/ui/FarmCompletion.h"

#include "core/GameMgr.h"
#include "farm/areas/AreaUnlockBase.h"
#include "platform/object/GameObject.h"

bool FarmCompletion::AllOpen() const {
  if (areas_.empty()) return false;
  for (const auto& ref : areas_) {
    const AreaUnlockBase* area = ref.get();
    if (area && !area->IsUnlock()) return false;
  }
  return true;
}

bool FarmCompletion::Look() {
  GameMgr* game = GameMgr::Instance();
  if (game != game_.get()) {
    // Another farm (or none): its areas, hidden ones too (a locked group's racks).
    game_ = engine::Ref<GameMgr>(game);
    areas_.clear();
    if (game)
      for (AreaUnlockBase* area : game->gameObject().GetComponentsInChildren<AreaUnlockBase>(true))
        areas_.emplace_back(area);
    complete_ = AllOpen();
    return false;
  }
  if (complete_ || !game) return false;
  complete_ = AllOpen();
  return complete_;
}

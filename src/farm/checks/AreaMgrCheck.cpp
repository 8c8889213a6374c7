// Checks across the areas of a farm: every area saves under its own unlock id (two areas sharing one
// would load each other's state), and every rack lies in a rack group (only groups start racks).
#include <map>
#include <string>

#include "farm/areas/AreaCtrl.h"
#include "farm/areas/AreaMgr.h"
#include "farm/areas/AreaUnlockBase.h"
#include "farm/rack/AreaRack.h"
#include "platform/content/ContentCheck.h"
#include "platform/object/GameObject.h"

namespace {

bool InGroupBelow(const AreaRack& rack, const engine::GameObject& manager) {
  for (const engine::GameObject* go = rack.gameObject().parentObject(); go && go != &manager; go = go->parentObject())
    if (go->GetComponent<AreaCtrl>()) return true;
  return false;
}

}  // namespace

void AreaMgr::Validate(engine::ContentCheck& check) {
  std::map<std::int32_t, const AreaUnlockBase*> byId;
  for (const AreaUnlockBase* area : gameObject().GetComponentsInChildren<AreaUnlockBase>(true)) {
    auto [it, fresh] = byId.emplace(area->m_unlockID, area);
    if (!fresh)
      check.Fail(*area, "m_unlockID", "the unlock id " + std::to_string(area->m_unlockID) + " is also the id of '" +
                                          check.PathOf(it->second->gameObject()) + "': each area saves under its own id");
  }
  for (const AreaRack* rack : gameObject().GetComponentsInChildren<AreaRack>(true))
    if (!InGroupBelow(*rack, gameObject()))
      check.Fail(*rack, "", "the rack lies in no rack group (AreaCtrl) below the area manager, so nothing would start it");
}

#pragma once
// A group of racks, itself unlockable. Every rack of the farm lies below exactly one group, which
// starts its racks and offers one of them to a worker that brings feed. Its price plate pays for
// any collider, not only the farmer.
#include <vector>

#include "farm/areas/AreaUnlockBase.h"
#include "farm/areas/TriggerCallBack.h"

class AreaRack;

class AreaCtrl : public AreaUnlockBase {
 public:
  engine::Ref<TriggerCallBack> m_unlockTCB;  // editor-set: the price plate
  std::vector<engine::Ref<AreaRack>> m_areaRackList;  // every active rack below, in hierarchy order

  std::string TypeName() const override { return "AreaCtrl"; }

  // The plate's handlers, the racks (InitAreaRack), then the group's own unlock state.
  void Init();
  void InitTrigger();
  void InitAreaRack();
  // A uniformly chosen rack that is unlocked and not full of feed, or nullptr.
  AreaRack* GetRandomRack() const;

  void reflect(engine::FieldVisitor& v) override;
};

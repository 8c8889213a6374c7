#pragma once
// The root of all areas: at start-up it finds and starts every area below it in a fixed order
// (the goods factory, the upgrade stations, the feed machines, the trucks, then the rack groups
// with their racks) and later answers the workers' requests for a machine or a rack to go to.
// Only areas active at start-up are found; an area not found is never started.
#include <vector>

#include "core/IMgr.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class AreaItem;
class AreaUpgrade;
class AreaPick;
class AreaCtrl;
class AreaTruck;
class AreaRack;

class AreaMgr : public engine::Component, public IMgr {
 private:
  engine::Ref<AreaItem> m_areaItem;  // areaItem()

 public:
  engine::Ref<AreaUpgrade> m_areaUpgrade;
  std::vector<engine::Ref<AreaPick>> m_areaPickList;
  std::vector<engine::Ref<AreaCtrl>> m_ctrlList;
  std::vector<engine::Ref<AreaTruck>> m_areaTruckList;

  std::string TypeName() const override { return "AreaMgr"; }

  // The template holder every area takes its goods from.
  AreaItem* areaItem() const { return m_areaItem.get(); }

  // InitOther, then InitCtrl.
  void Init() override;
  // The goods factory and its pools, the upgrade stations, then every feed machine ("AreaPick_{i}")
  // and every truck ("AreaTruck_{i}"), in hierarchy order.
  void InitOther();
  // Every rack group, in hierarchy order, each with its racks.
  void InitCtrl();

  // A uniformly chosen feed machine that is unlocked and not empty, or nullptr.
  AreaPick* GetRandomPick() const;
  // Each unlocked group offers one rack; one offer is chosen uniformly. nullptr when none offers.
  AreaRack* GetRandomRack() const;
  // Load-time check of content (its definition: src/farm/checks/, beside the others).
  void Validate(engine::ContentCheck& check) override;

 private:
  // The groups' offers of one GetRandomRack, kept so a worker's request does not allocate.
  mutable std::vector<AreaRack*> m_rackOffers;
};

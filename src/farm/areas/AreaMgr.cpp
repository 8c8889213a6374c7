#include "farm/areas/AreaMgr.h"

#include "farm/areas/AreaCtrl.h"
#include "farm/areas/AreaItem.h"
#include "farm/areas/AreaUpgrade.h"
#include "farm/feed_machine/AreaPick.h"
#include "farm/rack/AreaRack.h"
#include "farm/truck/AreaTruck.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "runtime/util/Format.h"

void AreaMgr::Init() {
  InitOther();
  InitCtrl();
}

void AreaMgr::InitOther() {
  // The pools first: every area takes its goods from them while it starts.
  m_areaItem = gameObject().GetComponentInChildren<AreaItem>();
  if (AreaItem* item = m_areaItem.get()) item->InitPool();

  m_areaUpgrade = gameObject().GetComponentInChildren<AreaUpgrade>();
  if (AreaUpgrade* upgrade = m_areaUpgrade.get()) upgrade->Init();

  // Gathered before any starts: only the areas active now count.
  const std::vector<AreaPick*> picks = gameObject().GetComponentsInChildren<AreaPick>();
  for (std::size_t i = 0; i < picks.size(); ++i) {
    picks[i]->gameObject().setName(KV::Format("AreaPick_{0}", i));
    picks[i]->Init();
    m_areaPickList.emplace_back(picks[i]);
  }

  const std::vector<AreaTruck*> trucks = gameObject().GetComponentsInChildren<AreaTruck>();
  for (std::size_t i = 0; i < trucks.size(); ++i) {
    trucks[i]->gameObject().setName(KV::Format("AreaTruck_{0}", i));
    trucks[i]->Init();
    m_areaTruckList.emplace_back(trucks[i]);
  }
}

void AreaMgr::InitCtrl() {
  const std::vector<AreaCtrl*> groups = gameObject().GetComponentsInChildren<AreaCtrl>();
  for (AreaCtrl* group : groups) {
    group->Init();
    m_ctrlList.emplace_back(group);
  }
  m_rackOffers.reserve(m_ctrlList.size());
}

AreaPick* AreaMgr::GetRandomPick() const {
  const auto eligible = [](const AreaPick* pick) { return pick && pick->IsUnlock() && !pick->CheckIsEmpty(); };
  int count = 0;
  for (const auto& pick : m_areaPickList) count += eligible(pick.get()) ? 1 : 0;
  if (count == 0) return nullptr;
  int chosen = engine::Random::Range(0, count);
  for (const auto& pick : m_areaPickList)
    if (eligible(pick.get()) && chosen-- == 0) return pick.get();
  return nullptr;
}

AreaRack* AreaMgr::GetRandomRack() const {
  // Two draws: each group picks one of its racks, then one group's pick is taken, so a group with
  // few racks that want feed is served as often as one with many.
  m_rackOffers.clear();
  for (const auto& groupRef : m_ctrlList) {
    const AreaCtrl* group = groupRef.get();
    if (!group || !group->IsUnlock()) continue;
    if (AreaRack* offer = group->GetRandomRack()) m_rackOffers.push_back(offer);
  }
  if (m_rackOffers.empty()) return nullptr;
  return m_rackOffers[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(m_rackOffers.size())))];
}

#include "farm/areas/AreaCtrl.h"

#include "farm/rack/AreaRack.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"

void AreaCtrl::Init() {
  InitTrigger();
  // The racks start before the group's state shows or hides them: only active racks are found.
  InitAreaRack();
  InitUnlockState(nullptr);
  // The racks placed their chickens (the pool's objects) before a locked group hid them.
  for (const auto& ref : m_areaRackList)
    if (AreaRack* rack = ref.get()) rack->ShowChickens(rack->gameObject().activeInHierarchy());
}

void AreaCtrl::InitTrigger() {
  TriggerCallBack* plate = m_unlockTCB.get();
  if (!plate) return;
  // Any collider pays: the scene's layers keep everyone but the farmer off a group's plate.
  plate->m_onTriggerEnter = [this](engine::Collider&) { SetUnlockPay(true); };
  plate->m_onTriggerExit = [this](engine::Collider&) { SetUnlockPay(false); };
}

void AreaCtrl::InitAreaRack() {
  const std::vector<AreaRack*> racks = gameObject().GetComponentsInChildren<AreaRack>();
  for (AreaRack* rack : racks) {
    rack->Init();
    m_areaRackList.emplace_back(rack);
  }
}

AreaRack* AreaCtrl::GetRandomRack() const {
  const auto eligible = [](const AreaRack* rack) { return rack && rack->IsUnlock() && !rack->CheckIsFeedFull(); };
  int count = 0;
  for (const auto& rack : m_areaRackList) count += eligible(rack.get()) ? 1 : 0;
  if (count == 0) return nullptr;
  int chosen = engine::Random::Range(0, count);
  for (const auto& rack : m_areaRackList)
    if (eligible(rack.get()) && chosen-- == 0) return rack.get();
  return nullptr;
}

void AreaCtrl::reflect(engine::FieldVisitor& v) {
  AreaUnlockBase::reflect(v);
  engine::Field(v, "m_unlockTCB", m_unlockTCB);
}

/*
 * Connects the station's two trigger volumes, then loads its unlock state. The plate drives the
 * base class's paying, while the panel zone only dispatches an event chosen by the station's type,
 * so this code holds no reference to any panel.
 */
#include "farm/areas/AreaUpgrade_Unlock.h"

#include "platform/anim/ParticleEffect.h"
#include "runtime/events/EventCenter.h"

void AreaUpgrade_Unlock::Init() {
  InitTrigger();
  InitUnlockState(nullptr);
}

void AreaUpgrade_Unlock::InitTrigger() {
  if (TriggerCallBack* plate = m_unlockTCB.get()) {
    plate->m_onTriggerEnter = [this](engine::Collider& other) { OnUnlockPlayerEnter(other); };
    plate->m_onTriggerExit = [this](engine::Collider& other) { OnUnlockPlayerExit(other); };
  }
  if (TriggerCallBack* panel = m_showUpgradeTCB.get()) {
    // Both conditions are tested when the trigger fires, not here, so the handlers can be
    // installed before the unlock state is loaded.
    panel->m_onTriggerEnter = WhenUnlocked(ForPlayer([this](engine::Collider&) {
      if (engine::ParticleEffect* fx = m_enterFx.get()) fx->Play();
      SetShowEvent(true);
    }));
    panel->m_onTriggerExit = WhenUnlocked(ForPlayer([this](engine::Collider&) { SetShowEvent(false); }));
  }
}

void AreaUpgrade_Unlock::SetShowEvent(bool isShow) {
  switch (m_upgradeType) {
    case EUpgradeType::Upgrade_Chicken: EventCenter::Dispatch(EventName::ShowUpgradeChickenUI, isShow); break;
    case EUpgradeType::Upgrade_Worker: EventCenter::Dispatch(EventName::ShowUpgradeWorkerUI, isShow); break;
  }
}

void AreaUpgrade_Unlock::reflect(engine::FieldVisitor& v) {
  AreaUnlockBase::reflect(v);
  engine::Field(v, "m_upgradeType", m_upgradeType);
  engine::Field(v, "m_unlockTCB", m_unlockTCB);
  engine::Field(v, "m_showUpgradeTCB", m_showUpgradeTCB);
  engine::Field(v, "m_enterFx", m_enterFx);
}

#include "economy/UIUpgrade.h"

#include "economy/UIUpgrade_Chicken.h"
#include "economy/UIUpgrade_Worker.h"
#include "platform/object/GameObject.h"
#include "runtime/events/EventCenter.h"

void UIUpgrade::InitPanel() {
  m_uiUpgradeChicken = gameObject().GetComponentInChildren<UIUpgrade_Chicken>(true);
  m_uiUpgradeWorker = gameObject().GetComponentInChildren<UIUpgrade_Worker>(true);
  if (UIUpgrade_Chicken* chicken = m_uiUpgradeChicken.get()) chicken->Init();
  if (UIUpgrade_Worker* worker = m_uiUpgradeWorker.get()) worker->Init();
  EventCenter::Register(EventName::ShowUpgradeChickenUI, EventcHandle<bool>(this, &UIUpgrade::ShowUpgradeChickenUI));
  EventCenter::Register(EventName::ShowUpgradeWorkerUI, EventcHandle<bool>(this, &UIUpgrade::ShowUpgradeWorkerUI));
  ShowUpgradeChickenUI(false);
  ShowUpgradeWorkerUI(false);
}

void UIUpgrade::ShowUpgradeChickenUI(bool isShow) {
  UIUpgrade_Chicken* chicken = m_uiUpgradeChicken.get();
  if (!chicken) return;
  chicken->gameObject().SetActive(isShow);
  if (isShow) chicken->OnShow();
}

void UIUpgrade::ShowUpgradeWorkerUI(bool isShow) {
  UIUpgrade_Worker* worker = m_uiUpgradeWorker.get();
  if (!worker) return;
  worker->gameObject().SetActive(isShow);
  if (isShow) worker->OnShow();
}

void UIUpgrade::OnDestroy() {
  // The show events are process-wide; the panels of an unloaded UI scene must leave them.
  EventCenter::UnRegister(EventName::ShowUpgradeChickenUI, EventcHandle<bool>(this, &UIUpgrade::ShowUpgradeChickenUI));
  EventCenter::UnRegister(EventName::ShowUpgradeWorkerUI, EventcHandle<bool>(this, &UIUpgrade::ShowUpgradeWorkerUI));
}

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
  const engine::Ref<UIUpgrade> self(this);
  m_chickenHandle = EventcHandle<bool>([self](bool isShow) {
    if (UIUpgrade* layer = self.get()) layer->ShowUpgradeChickenUI(isShow);
  });
  m_workerHandle = EventcHandle<bool>([self](bool isShow) {
    if (UIUpgrade* layer = self.get()) layer->ShowUpgradeWorkerUI(isShow);
  });
  EventCenter::Register(EventName::ShowUpgradeChickenUI, m_chickenHandle);
  EventCenter::Register(EventName::ShowUpgradeWorkerUI, m_workerHandle);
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
  // The show events are process-wide; the panels of an unloaded UI scene leave them. A layer that
  // never woke (its object hidden from the start) gets no OnDestroy: its listeners then only find
  // it gone and do nothing.
  if (m_chickenHandle) EventCenter::UnRegister(EventName::ShowUpgradeChickenUI, m_chickenHandle);
  if (m_workerHandle) EventCenter::UnRegister(EventName::ShowUpgradeWorkerUI, m_workerHandle);
}

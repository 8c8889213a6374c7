/*
 * Initialises and lists the upgrade buttons below the panel; OnShow refreshes only that list, so
 * Init must run first.
 */
#include "economy/UIUpgrade_Chicken.h"

#include "economy/UIUpgradeBtnBase.h"
#include "platform/object/GameObject.h"

void UIUpgrade_Chicken::Init() {
  // Emptied first, so a repeated Init lists no button twice.
  m_btnBaseList.clear();
  for (UIUpgradeBtnBase* button : gameObject().GetComponentsInChildren<UIUpgradeBtnBase>(true)) {
    button->Init();
    m_btnBaseList.emplace_back(button);
  }
}

void UIUpgrade_Chicken::OnShow() {
  for (const auto& button : m_btnBaseList)
    if (UIUpgradeBtnBase* b = button.get()) b->Refresh();
}

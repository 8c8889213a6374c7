/*
 * Connects the in-game overlay to the upgrade UI found below it and to the fly controller; when
 * either reference is empty, its step is skipped.
 */
#include "core/ui/UIOnGame.h"

#include "economy/UIFlyCtrl.h"
#include "economy/UIUpgrade.h"
#include "platform/object/GameObject.h"

void UIOnGame::InitComponent() {
  m_uiUpgrade = gameObject().GetComponentInChildren<UIUpgrade>();
  if (UIUpgrade* upgrade = m_uiUpgrade.get()) upgrade->InitPanel();
}

void UIOnGame::SetUIFlyToFixed(EUIFlyType type, const engine::Vec3& fromPos, int /*cost*/) {
  switch (type) {
    case EUIFlyType::Money:
      if (UIFlyCtrl* fly = m_uiFlyCtrl.get()) fly->SetMoneyFly(fromPos);
      break;
    case EUIFlyType::Cost:
      break;
  }
}

void UIOnGame::SetUIFlyToTarget(const engine::Vec3& fromPos, const engine::Vec3& endPos) {
  if (UIFlyCtrl* fly = m_uiFlyCtrl.get()) fly->SetMoneyFly(fromPos, endPos);
}

// Only m_uiFlyCtrl is visited, because InitComponent looks up m_uiUpgrade itself.
void UIOnGame::reflect(engine::FieldVisitor& v) { engine::Field(v, "m_uiFlyCtrl", m_uiFlyCtrl); }

/*
 * Start binds the button to OnLevelSelected, which reads m_levelid at click time, so the list can
 * fill in the id after the clone is made.
 */
#include "debug/UIDebugLevelItem.h"

#include "core/GameLevelManager.h"
#include "core/ui/UIBind.h"
#include "save/GameSaver.h"

void UIDebugLevelItem::OnLevelSelected() {
  // Written before the load, and also when there is no level manager to do the loading.
  GameSaver::Instance().Record().levels.currentLevelID = m_levelid;
  if (GameLevelManager* levels = GameLevelManager::Instance()) levels->LoadLevel(m_levelid);
}

void UIDebugLevelItem::Start() { UIBind::Click(m_btn.get(), this, &UIDebugLevelItem::OnLevelSelected); }

void UIDebugLevelItem::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_btn", m_btn);
  engine::Field(v, "m_txt", m_txt);
  engine::Field(v, "m_levelid", m_levelid);
}

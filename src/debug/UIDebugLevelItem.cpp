#include "debug/UIDebugLevelItem.h"

#include "core/GameLevelManager.h"
#include "core/ui/UIBind.h"
#include "debug/DeveloperControls.h"
#include "save/GameSaver.h"

void UIDebugLevelItem::OnLevelSelected() {
  DeveloperControls::Pressed();
  GameLevelManager* levels = GameLevelManager::Instance();
  // The record names the level only once its load is under way: a load refused (a scene change
  // still running, an id the table lacks) must not leave the record naming another farm than the
  // one that comes up.
  if (levels && levels->LoadLevel(m_levelid)) GameSaver::Instance().Record().levels.currentLevelID = m_levelid;
}

void UIDebugLevelItem::Start() { UIBind::Click(m_btn.get(), this, &UIDebugLevelItem::OnLevelSelected); }

void UIDebugLevelItem::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_btn", m_btn);
  engine::Field(v, "m_txt", m_txt);
  engine::Field(v, "m_levelid", m_levelid);
}

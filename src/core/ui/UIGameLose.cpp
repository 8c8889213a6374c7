/*
 * Shows the panel on Game_Lose, hides it on the prepare, playing and win events, and lets its
 * button reload the current level.
 */
#include "core/ui/UIGameLose.h"

#include "core/GameLevelManager.h"
#include "core/ui/UIBind.h"

void UIGameLose::RestartLevel() {
  if (GameLevelManager* levels = GameLevelManager::Instance()) levels->LoadCurrentLevel();
}

void UIGameLose::Start() {
  HideOn(EEventType::Game_Prepare);
  HideOn(EEventType::Game_Playing);
  HideOn(EEventType::Game_Win);
  ShowOn(EEventType::Game_Lose);
  UIBind::Click(m_restartBtn.get(), this, &UIGameLose::RestartLevel);
}

// The base call visits m_uiRoot; without it the panel would have no root to show.
void UIGameLose::reflect(engine::FieldVisitor& v) {
  UIBasePanel::reflect(v);
  engine::Field(v, "m_restartBtn", m_restartBtn);
}

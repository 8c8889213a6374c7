/*
 * Shows on Game_Win and hides on the prepare, playing and lose events. Its button calls
 * UnlockLevel and leaves what follows to GameLevelManager.
 */
#include "core/ui/UIGameWin.h"

#include "core/GameLevelManager.h"
#include "core/ui/UIBind.h"

void UIGameWin::NextLevel() {
  if (GameLevelManager* levels = GameLevelManager::Instance()) levels->UnlockLevel();
}

void UIGameWin::Start() {
  HideOn(EEventType::Game_Prepare);
  HideOn(EEventType::Game_Playing);
  ShowOn(EEventType::Game_Win);
  HideOn(EEventType::Game_Lose);
  UIBind::Click(m_nextBtn.get(), this, &UIGameWin::NextLevel);
}

void UIGameWin::reflect(engine::FieldVisitor& v) {
  UIBasePanel::reflect(v);
  engine::Field(v, "m_nextBtn", m_nextBtn);
}

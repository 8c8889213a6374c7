/*
 * Ties the debug button to a panel whose own active flag is the only record of open or closed.
 * Start subscribes to the game phases, binds the click and closes the panel; each later click is
 * counted as a developer press and then flips it.
 */
#include "debug/UIDebug.h"

#include "core/ui/UIBind.h"
#include "debug/DeveloperControls.h"

void UIDebug::OnToggleDebugPanel() {
  DeveloperControls::Pressed();
  // Without a panel the press still counts, and the show call then does nothing.
  const engine::GameObject* panel = m_debugPanel.get();
  if (panel && panel->activeSelf()) {
    HideDebugPanel();
  } else {
    ShowDebugPanel();
  }
}

void UIDebug::ShowDebugPanel() {
  if (engine::GameObject* panel = m_debugPanel.get()) panel->SetActive(true);
}

void UIDebug::HideDebugPanel() {
  if (engine::GameObject* panel = m_debugPanel.get()) panel->SetActive(false);
}

void UIDebug::Start() {
  // The player's build never shows it: it stays as hidden as it starts.
  if (DeveloperControls::Shown()) ShowOn(EEventType::Game_Prepare);
  HideOn(EEventType::Game_Playing);
  HideOn(EEventType::Game_Lose);
  HideOn(EEventType::Game_Win);
  HideOn(EEventType::System_Shop);
  UIBind::Click(m_debugBtn.get(), this, &UIDebug::OnToggleDebugPanel);
  HideDebugPanel();
}

void UIDebug::reflect(engine::FieldVisitor& v) {
  UIBasePanel::reflect(v);
  engine::Field(v, "m_debugPanel", m_debugPanel);
  engine::Field(v, "m_debugBtn", m_debugBtn);
}

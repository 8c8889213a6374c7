/*
 * Shows on Game_Prepare and hides on the playing, win and lose events, while its buttons only ask
 * GameController for the next state. System_Shop has no listener here, so that event leaves the
 * panel as it is.
 */
#include "core/ui/UIGamePrepare.h"

#include "core/GameController.h"
#include "core/ui/UIBind.h"

void UIGamePrepare::StartGame() {
  if (GameController* game = GameController::Instance()) game->ChangeState(EGameState::GamePlaying);
}

void UIGamePrepare::OpenShop() {
  if (GameController* game = GameController::Instance()) game->ChangeState(EGameState::Shop);
}

void UIGamePrepare::Start() {
  ShowOn(EEventType::Game_Prepare);
  HideOn(EEventType::Game_Playing);
  HideOn(EEventType::Game_Win);
  HideOn(EEventType::Game_Lose);
  UIBind::Click(m_startBtn.get(), this, &UIGamePrepare::StartGame);
  UIBind::Click(m_shopBtn.get(), this, &UIGamePrepare::OpenShop);
}

void UIGamePrepare::reflect(engine::FieldVisitor& v) {
  UIBasePanel::reflect(v);
  engine::Field(v, "m_startBtn", m_startBtn);
  engine::Field(v, "m_shopBtn", m_shopBtn);
}

/*
 * Opens on System_Shop. No event is registered here to hide the panel, so CloseShop has to call
 * Hide itself after asking for the GamePrepare state.
 */
#include "core/ui/UIGameShop.h"

#include "core/GameController.h"
#include "core/ui/UIBind.h"

void UIGameShop::CloseShop() {
  if (GameController* game = GameController::Instance()) game->ChangeState(EGameState::GamePrepare);
  Hide();
}

void UIGameShop::Start() {
  ShowOn(EEventType::System_Shop);
  UIBind::Click(m_closeBtn.get(), this, &UIGameShop::CloseShop);
}

void UIGameShop::reflect(engine::FieldVisitor& v) {
  UIBasePanel::reflect(v);
  engine::Field(v, "m_closeBtn", m_closeBtn);
}

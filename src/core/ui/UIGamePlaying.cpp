/*
 * Wires four buttons: two ask GameController for an end state and two change the coin item in the
 * saved record's bag. Win and Lose do not touch the panel themselves; it hides when the Game_Win
 * or Game_Lose event arrives.
 */
#include "core/ui/UIGamePlaying.h"

#include "core/GameController.h"
#include "core/ui/UIBind.h"
#include "data/loader/GameConsts.h"
#include "save/GameSaver.h"

namespace {

// Looked up again on each press, so no pointer into the record is kept between presses. When it
// yields null, the callers change nothing.
ObjItem* CoinItem() { return GameSaver::Instance().Record().bag.GetItem(GameConsts::Coin); }

}  // namespace

void UIGamePlaying::Win() {
  if (GameController* game = GameController::Instance()) game->ChangeState(EGameState::GameWin);
}

void UIGamePlaying::Lose() {
  if (GameController* game = GameController::Instance()) game->ChangeState(EGameState::GameLose);
}

void UIGamePlaying::OnAddCoin() {
  if (ObjItem* coin = CoinItem()) coin->Add(kAddCoin);
}

void UIGamePlaying::OnReduceCoin() {
  if (ObjItem* coin = CoinItem()) coin->Reduce(kReduceCoin);
}

void UIGamePlaying::Start() {
  HideOn(EEventType::Game_Prepare);
  ShowOn(EEventType::Game_Playing);
  HideOn(EEventType::Game_Win);
  HideOn(EEventType::Game_Lose);
  UIBind::Click(m_winBtn.get(), this, &UIGamePlaying::Win);
  UIBind::Click(m_loseBtn.get(), this, &UIGamePlaying::Lose);
  UIBind::Click(m_addCoinBtn.get(), this, &UIGamePlaying::OnAddCoin);
  UIBind::Click(m_reduceCoinBtn.get(), this, &UIGamePlaying::OnReduceCoin);
}

void UIGamePlaying::reflect(engine::FieldVisitor& v) {
  UIBasePanel::reflect(v);
  engine::Field(v, "m_winBtn", m_winBtn);
  engine::Field(v, "m_loseBtn", m_loseBtn);
  engine::Field(v, "m_addCoinBtn", m_addCoinBtn);
  engine::Field(v, "m_reduceCoinBtn", m_reduceCoinBtn);
}

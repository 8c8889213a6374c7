/*
 * Drives the panel shown during play. Events registered in Start show and hide it, button clicks
 * ask for a state change or alter the coin item, and Update watches the farm. FarmCompletion
 * reports the moment the last area opens, FarmCelebration plays it out, and ShowControls decides
 * which buttons are visible.
 */
#include "core/ui/UIGamePlaying.h"

#include "core/GameController.h"
#include "core/ui/UIBind.h"
#include "data/loader/GameConsts.h"
#include "debug/DeveloperControls.h"
#include "platform/loop/Time.h"
#include "save/GameSaver.h"

namespace {

// Looked up afresh for each press; both callers check for null.
ObjItem* CoinItem() { return GameSaver::Instance().Record().bag.GetItem(GameConsts::Coin); }

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->gameObject().SetActive(shown);
}

}  // namespace

void UIGamePlaying::Win() {
  // Winning a farm that is not complete is a developer's shortcut.
  if (!FarmComplete()) DeveloperControls::Pressed();
  if (GameController* game = GameController::Instance()) game->ChangeState(EGameState::GameWin);
}

void UIGamePlaying::Lose() {
  DeveloperControls::Pressed();
  if (GameController* game = GameController::Instance()) game->ChangeState(EGameState::GameLose);
}

void UIGamePlaying::OnAddCoin() {
  DeveloperControls::Pressed();
  if (ObjItem* coin = CoinItem()) coin->Add(kAddCoin);
}

void UIGamePlaying::OnReduceCoin() {
  DeveloperControls::Pressed();
  if (ObjItem* coin = CoinItem()) coin->Reduce(kReduceCoin);
}

void UIGamePlaying::ShowControls() {
  // Remembers which completion state the buttons were set for, so Update redoes them only when it
  // changes.
  m_shownComplete = FarmComplete();
  const bool developer = DeveloperControls::Shown();
  // A complete farm offers this button without developer controls; the other three depend on those
  // alone.
  ShowButton(m_winBtn, developer || FarmComplete());
  ShowButton(m_loseBtn, developer);
  ShowButton(m_addCoinBtn, developer);
  ShowButton(m_reduceCoinBtn, developer);
}

void UIGamePlaying::OnShowed(IEvent* /*evt*/) { ShowControls(); }

void UIGamePlaying::Update() {
  // Look is true for a single frame per completion, so the show begins once; the Update call below
  // then sets off the first burst in that same frame.
  if (m_completion.Look()) m_celebration.Begin();
  if (FarmComplete() != m_shownComplete) ShowControls();
  m_celebration.Update(engine::Time::deltaTime());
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
  // Built here because the banner reference is a reflected field, not yet filled at construction.
  m_celebration = FarmCelebration(m_completeBanner);
  m_celebration.HideBanner();
  // A first look returns false even for a complete farm, so one loaded complete gets no
  // celebration.
  m_completion.Look();
  ShowControls();
}

void UIGamePlaying::reflect(engine::FieldVisitor& v) {
  // The base visits m_uiRoot; without it, showing and hiding would have no root to switch.
  UIBasePanel::reflect(v);
  engine::Field(v, "m_winBtn", m_winBtn);
  engine::Field(v, "m_loseBtn", m_loseBtn);
  engine::Field(v, "m_addCoinBtn", m_addCoinBtn);
  engine::Field(v, "m_reduceCoinBtn", m_reduceCoinBtn);
  engine::Field(v, "m_completeBanner", m_completeBanner);
}

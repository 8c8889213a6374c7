#include "core/ui/UIGamePlaying.h"

#include <cmath>

#include "actors/player/Player.h"
#include "actors/player/PlayerMgr.h"
#include "core/GameController.h"
#include "core/GameMgr.h"
#include "core/ui/UIBind.h"
#include "data/loader/GameConsts.h"
#include "debug/DeveloperControls.h"
#include "feedback/GameHaptics.h"
#include "feedback/GameSounds.h"
#include "platform/device/Sound.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/loop/Time.h"
#include "platform/object/Transform.h"
#include "save/GameSaver.h"

namespace {

ObjItem* CoinItem() { return GameSaver::Instance().Record().bag.GetItem(GameConsts::Coin); }

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->gameObject().SetActive(shown);
}

const Player* Farmer() {
  const GameMgr* game = GameMgr::Instance();
  const PlayerMgr* players = game ? game->playerMgr() : nullptr;
  return players ? players->player() : nullptr;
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
  m_shownComplete = FarmComplete();
  const bool developer = DeveloperControls::Shown();
  ShowButton(m_winBtn, developer || FarmComplete());
  ShowButton(m_loseBtn, developer);
  ShowButton(m_addCoinBtn, developer);
  ShowButton(m_reduceCoinBtn, developer);
}

void UIGamePlaying::OnShowed(IEvent* /*evt*/) { ShowControls(); }

void UIGamePlaying::Celebrate() {
  m_celebrationLeft = kCelebrationSeconds;
  m_nextBurst = 0.f;
  m_bursts = 0;
  if (engine::GameObject* banner = m_completeBanner.get()) banner->SetActive(true);
  GameHaptics::Pulse(EVibrateType::Long);
  engine::Sound::Get().Play(GameSounds::kFarmComplete);
}

void UIGamePlaying::Burst() {
  const Player* farmer = Farmer();
  if (!farmer) return;
  engine::ParticleEffect* sparks = m_sparks.get();
  if (!sparks) {
    // In the farm's scene (the active one), so it goes with the farm.
    engine::GameObject* holder = engine::GameObject::Create("FarmCompleteSparks");
    sparks = holder->AddComponent<engine::ParticleEffect>();
    sparks->setDuration(0.5f);
    m_sparks = engine::Ref<engine::ParticleEffect>(sparks);
  }
  // Round the farmer, a little further on at each burst.
  const float angle = 2.3999632f * static_cast<float>(m_bursts++);  // the golden angle
  const engine::Vec3 at = farmer->transform().position() + engine::Vec3(std::cos(angle) * 1.5f, 1.f, std::sin(angle) * 1.5f);
  sparks->transform().setPosition(at);
  sparks->Play();
}

void UIGamePlaying::Update() {
  if (m_completion.Look()) Celebrate();
  if (FarmComplete() != m_shownComplete) ShowControls();
  if (m_celebrationLeft <= 0.f) return;
  const float dt = engine::Time::deltaTime();
  m_celebrationLeft -= dt;
  m_nextBurst -= dt;
  if (m_nextBurst <= 0.f) {
    Burst();
    m_nextBurst = kBurstEvery;
  }
  if (m_celebrationLeft <= 0.f)
    if (engine::GameObject* banner = m_completeBanner.get()) banner->SetActive(false);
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
  if (engine::GameObject* banner = m_completeBanner.get()) banner->SetActive(false);
  m_completion.Look();
  ShowControls();
}

void UIGamePlaying::reflect(engine::FieldVisitor& v) {
  UIBasePanel::reflect(v);
  engine::Field(v, "m_winBtn", m_winBtn);
  engine::Field(v, "m_loseBtn", m_loseBtn);
  engine::Field(v, "m_addCoinBtn", m_addCoinBtn);
  engine::Field(v, "m_reduceCoinBtn", m_reduceCoinBtn);
  engine::Field(v, "m_completeBanner", m_completeBanner);
}

/*
 * Runs the completion show as a countdown. Begin arms the timers, plays the one-off pulse and
 * sound and reveals the banner; Update spends the time, sets off spark bursts round the farmer and
 * hides the banner at the end. One emitter is made on first use and moved for each burst.
 */
#include "core/ui/FarmCelebration.h"

#include <cmath>

#include "actors/player/Player.h"
#include "actors/player/PlayerMgr.h"
#include "core/GameMgr.h"
#include "feedback/GameHaptics.h"
#include "feedback/GameSounds.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/device/Sound.h"
#include "platform/object/Transform.h"

namespace {

const Player* Farmer() {
  const GameMgr* game = GameMgr::Instance();
  const PlayerMgr* players = game ? game->playerMgr() : nullptr;
  return players ? players->player() : nullptr;
}

constexpr float kGoldenAngle = 2.3999632f;  // radians: successive bursts never line up
constexpr float kBurstRadius = 1.5f;
constexpr float kBurstHeight = 1.f;

}  // namespace

void FarmCelebration::Begin() {
  left_ = kSeconds;
  // Zero makes the first Update burst at once instead of after kBurstEvery.
  nextBurst_ = 0.f;
  bursts_ = 0;
  if (engine::GameObject* banner = banner_.get()) banner->SetActive(true);
  GameHaptics::Pulse(EVibrateType::Long);
  engine::Sound::Get().Play(GameSounds::kFarmComplete);
}

void FarmCelebration::HideBanner() {
  if (engine::GameObject* banner = banner_.get()) banner->SetActive(false);
}

void FarmCelebration::Update(float deltaTime) {
  if (left_ <= 0.f) return;
  left_ -= deltaTime;
  nextBurst_ -= deltaTime;
  if (nextBurst_ <= 0.f) {
    Burst();
    // Set afresh, not added to: a one-second frame gives one burst, not three.
    nextBurst_ = kBurstEvery;
  }
  if (left_ <= 0.f) HideBanner();
}

void FarmCelebration::Burst() {
  const Player* farmer = Farmer();
  // Leaves bursts_ alone, so the next burst that finds a farmer takes the unused angle.
  if (!farmer) return;
  engine::ParticleEffect* sparks = sparks_.get();
  if (!sparks) {
    // In the farm's scene (the active one), so it goes with the farm.
    engine::GameObject* holder = engine::GameObject::Create("FarmCompleteSparks");
    sparks = holder->AddComponent<engine::ParticleEffect>();
    sparks->setDuration(0.5f);
    sparks_ = engine::Ref<engine::ParticleEffect>(sparks);
  }
  // Burst 0 sits at (1.5, 1, 0) from the farmer; burst 1 turns about 2.4 radians, to roughly
  // (-1.1, 1, 1.0).
  const float angle = kGoldenAngle * static_cast<float>(bursts_++);
  const engine::Vec3 offset(std::cos(angle) * kBurstRadius, kBurstHeight, std::sin(angle) * kBurstRadius);
  sparks->transform().setPosition(farmer->transform().position() + offset);
  sparks->Play();
}

#pragma once
// The moment a farm is completed: a banner for a few seconds, bursts of sparks round the farmer
// while it shows, a long pulse and the fanfare.
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

namespace engine {
class ParticleEffect;
}

class FarmCelebration {
 public:
  static constexpr float kSeconds = 4.f;
  static constexpr float kBurstEvery = 0.3f;  // seconds between two bursts of sparks

  explicit FarmCelebration(engine::Ref<engine::GameObject> banner = {}) : banner_(std::move(banner)) {}

  void Begin();
  // One frame of `deltaTime` game seconds; the banner goes when the time is up.
  void Update(float deltaTime);
  bool running() const { return left_ > 0.f; }
  void HideBanner();

 private:
  void Burst();

  engine::Ref<engine::GameObject> banner_;
  engine::Ref<engine::ParticleEffect> sparks_;
  float left_ = 0.f;
  float nextBurst_ = 0.f;
  int bursts_ = 0;
};

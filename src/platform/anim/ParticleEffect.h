#pragma once
// A particle effect, as far as the game can tell: it plays for its duration (or over and over
// when looping) and then stops; Stop ends it early. Nothing is drawn headless. Deactivating the
// object stops it; with m_playOnAwake it starts whenever the object becomes active.
#include <string>
#include <vector>

#include "platform/object/Component.h"

namespace engine {

class ParticleEffect : public Component {
 public:
  ParticleEffect();
  ~ParticleEffect() override;
  // Every effect alive, in no particular order (a renderer finds the playing ones here).
  static const std::vector<ParticleEffect*>& Live();

  std::string TypeName() const override { return "ParticleEffect"; }
  void reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Starts from the beginning (again, if it was playing). An inactive effect does not play.
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds since the current play began (within the current cycle when looping).
  double time() const { return time_; }
  // How many times it was started: what a test or a viewer sees of one-shot effects.
  int playCount() const { return playCount_; }

  float duration() const { return m_duration; }
  void setDuration(float seconds) { m_duration = seconds; }
  bool loop() const { return m_loop; }
  void setLoop(bool value) { m_loop = value; }

 private:
  float m_duration = 1.f;
  bool m_loop = false;
  bool m_playOnAwake = false;

  bool playing_ = false;
  double time_ = 0.0;
  int playCount_ = 0;
};

}  // namespace engine

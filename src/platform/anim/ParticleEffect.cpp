#include "platform/anim/ParticleEffect.h"

#include <cmath>

#include "platform/loop/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/LiveList.h"

namespace engine {

ParticleEffect::ParticleEffect() { LiveList<ParticleEffect>::Add(this); }
ParticleEffect::~ParticleEffect() { LiveList<ParticleEffect>::Remove(this); }
const std::vector<ParticleEffect*>& ParticleEffect::Live() { return LiveList<ParticleEffect>::All(); }

void ParticleEffect::reflect(FieldVisitor& v) {
  Field(v, "m_duration", m_duration);
  Field(v, "m_loop", m_loop);
  Field(v, "m_playOnAwake", m_playOnAwake);
}

void ParticleEffect::OnEnable() {
  if (m_playOnAwake) Play();
}

void ParticleEffect::OnDisable() { Stop(); }

void ParticleEffect::Play() {
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  time_ = 0.0;
  ++playCount_;
  SetUpdateEnabled(true);
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::Update() {
  if (!playing_) {
    // A farm holds dozens of effects that wait for their moment: they leave the update list until
    // Play.
    SetUpdateEnabled(false);
    return;
  }
  if (!(m_duration > 0.f)) {
    // Nothing to run through: a one-shot is over at once, a loop plays until stopped.
    if (!m_loop) playing_ = false;
    return;
  }
  time_ += Time::deltaTime();
  if (time_ < m_duration - 1e-6) return;
  if (m_loop)
    time_ = std::fmod(time_, static_cast<double>(m_duration));
  else
    playing_ = false;
}

}  // namespace engine

/*
 * Turns emitters' play counts into short-lived balls, simulates them and packs them as instances
 * for drawing. Update compares each emitter with what it remembered under the same id, spawns what
 * is due, then moves and ages all particles, new ones included. Batches then rebuilds the single
 * batch from the survivors.
 */
#include "render/fx/Particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

namespace render {

namespace {
constexpr glm::vec3 kPalette[] = {{1.f, 0.84f, 0.25f}, {1.f, 1.f, 0.85f}, {0.98f, 0.6f, 0.2f}, {0.6f, 0.9f, 1.f}};
constexpr float kGravity = 9.f;
}  // namespace

// The state must never be zero, or xorshift would yield only zeros. The top 24 bits fit a float
// exactly, so the result stays below 1.
float Particles::Random01() {
  // xorshift32: small, fast, and the window's own.
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void Particles::Spawn(glm::vec3 at) {
  if (particles_.size() >= kMostAlive) return;
  const float angle = Random01() * 2.f * std::numbers::pi_v<float>;
  const float out = 1.2f + Random01() * 1.8f;
  const glm::vec3 velocity(std::cos(angle) * out, 3.f + Random01() * 3.f, std::sin(angle) * out);
  const glm::vec3 color = kPalette[static_cast<std::size_t>(Random01() * 4.f) % 4];
  particles_.push_back({at + glm::vec3(0.f, 0.3f, 0.f), velocity, color, 0.f, 0.12f + Random01() * 0.1f});
}

void Particles::Update(std::span<const Emitter> emitters, float dt) {
  for (Seen& s : seen_) s.alive = false;
  for (const Emitter& e : emitters) {
    auto it = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.id == e.id; });
    if (it == seen_.end()) {
      // Storing one play less makes the comparison below differ, so a newly seen emitter bursts at
      // once.
      seen_.push_back({e.id, e.playCount - 1, 0.f, true});
      it = seen_.end() - 1;
    }
    it->alive = true;
    // Any change gives one burst, even if the count moved by several since the last update.
    if (it->playCount != e.playCount) {
      it->playCount = e.playCount;
      for (int i = 0; i < kBurst; ++i) Spawn(e.position);
    }
    if (e.loop) {
      // Carries fractions between frames: at 60 frames a second 0.4 is added each time, so the
      // third frame reaches 1.2, throws one ball and keeps 0.2.
      it->owed += kLoopRate * dt;
      for (; it->owed >= 1.f; it->owed -= 1.f) Spawn(e.position);
    }
  }
  // An effect that stopped playing is forgotten; its next play is a new burst.
  std::erase_if(seen_, [](const Seen& s) { return !s.alive; });
  for (Particle& p : particles_) {
    p.velocity.y -= kGravity * dt;
    p.position += p.velocity * dt;
    if (p.position.y < 0.05f) {  // a bounce on the ground, losing most of the fall
      p.position.y = 0.05f;
      p.velocity.y = std::abs(p.velocity.y) * 0.3f;
      p.velocity.x *= 0.6f;
      p.velocity.z *= 0.6f;
    }
    p.age += dt;
  }
  // Removing the expired here keeps `left` in Batches above zero, so sizes stay positive and 1 /
  // size is finite.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= kLife; });
}

std::span<const ShapeBatch> Particles::Batches() {
  batch_.instances.clear();
  for (const Particle& p : particles_) {
    const float left = 1.f - p.age / kLife;
    const float size = p.size * (0.4f + 0.6f * left);
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.f), p.position), glm::vec3(size));
    batch_.instances.push_back({model, glm::mat3(1.f / size), glm::vec4(p.color * (0.9f + 0.3f * left), 1.f)});
  }
  // The span points at the member batch, whose contents the next call rewrites.
  return {&batch_, batch_.instances.empty() ? 0u : 1u};
}

}  // namespace render

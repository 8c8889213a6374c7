#pragma once
// Particle effects as simple particles: each play of an effect throws a burst of small bright
// balls up and out from where it stands, which fall, shrink and fade; a looping effect keeps
// throwing them while it plays. The particles are the window's own: they have their own random
// numbers, so drawing never changes the game's.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "render/world/WorldSnapshot.h"

namespace render {

class Particles {
 public:
  static constexpr int kBurst = 18;
  static constexpr float kLife = 0.9f;          // seconds
  static constexpr float kLoopRate = 24.f;      // particles a second while a looping effect plays
  static constexpr std::size_t kMostAlive = 2000;

  // Starts bursts for plays not seen before, feeds the looping ones and moves everything by `dt`.
  void Update(std::span<const Emitter> emitters, float dt);
  // The living particles as one batch of balls.
  std::span<const ShapeBatch> Batches();
  std::size_t alive() const { return particles_.size(); }

 private:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    glm::vec3 color;
    float age;
    float size;
  };
  struct Seen {
    std::uintptr_t id;
    int playCount;
    float owed;  // fraction of a particle still to throw for a looping effect
    bool alive;
  };
  void Spawn(glm::vec3 at);
  float Random01();

  std::vector<Particle> particles_;
  std::vector<Seen> seen_;
  ShapeBatch batch_{{MeshKey::Kind::Sphere, 0}, {}};
  std::uint32_t random_ = 0x9E3779B9u;
};

}  // namespace render

#pragma once
// A body moved by the physics step: velocity, gravity and the kinematic switch.
//
// Non-kinematic bodies fall under gravity (when useGravity), slow down by `drag` and are pushed out of
// the solid colliders they meet, losing the speed into them; contact with a surface also brakes their
// sliding. Kinematic bodies are moved by code (transform, tweens) and only push others.
// The colliders of the body are those on its object and on descendants without a body of their own.
// Bodies do not rotate. A NaN velocity or position stops the body (velocity zero, one warning).
// A body at rest (no speed before or after a step, no motion in it) is left out of the steps until
// something could move it: its velocity, gravity or kinematic switch changes, it or a collider near it
// is moved, switched, resized or reparented, or a moving thing comes near (see PhysicsSystem.h).
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/Component.h"

namespace engine {

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass = 1.f;
  Vec3 velocity{0.f};
  bool useGravity = true;
  bool isKinematic = false;
  float drag = 0.f;

  Vec3 position() const;
  void reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend class BroadPhase;
  bool registered_ = false;
  bool warnedNonFinite_ = false;
  // Kept by the physics system while registered.
  std::vector<std::uint32_t> parts_;  // broad-phase entries of the colliders it moves
  bool asleep_ = false;               // at rest: the step skips it until something disturbs it
  std::vector<int> restLeaves_;       // its parts in the physics system's tree of resting bodies
  bool sleptWithGravity_ = false;
  bool partsChanged_ = false;         // gained or lost a collider since the last step
  bool stepped_ = false;              // moved by this step
  Vec3 stepStartPosition_{0.f};
  Vec3 stepStartVelocity_{0.f};
};

}  // namespace engine

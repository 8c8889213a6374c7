#pragma once
// An upright capsule moved by code that stops at solid colliders and slides along them.
//
// It is a collider (never a trigger) for trigger volumes and rigid bodies. It is blocked by solid
// colliders without a non-kinematic body (ground, walls, kinematic things), outside its own object
// tree, on layers that may meet its own. The capsule stays upright whatever the object's rotation.
#include "platform/physics/Collider.h"

namespace engine {

class CharacterController : public Collider {
 public:
  ColliderField<float> radius{this, 0.5f};
  ColliderField<float> height{this, 2.f};

  // Moves by `motion` (world units) at once, sliding along what it meets. A NaN motion is ignored.
  void Move(const Vec3& motion);
  // Walks at `speed` (world units per second, its vertical part ignored) for this frame, with gravity
  // pulling it down until it stands on something.
  void SimpleMove(const Vec3& speed);

  bool isGrounded() const { return grounded_; }
  // The speed of the last move (displacement over the frame time of SimpleMove, or of the frame).
  Vec3 velocity() const { return velocity_; }

  WorldShape ComputeWorldShape() const override;
  void reflect(FieldVisitor& v) override;

 private:
  bool grounded_ = false;
  float fallSpeed_ = 0.f;
  Vec3 velocity_{0.f};
};

}  // namespace engine

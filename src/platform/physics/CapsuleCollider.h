#pragma once
// A capsule collider: `height` (caps included) along the local axis `direction`
// (0 = X, 1 = Y, 2 = Z; anything else is Y), `radius` around it.
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;

  WorldShape ComputeWorldShape() const override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace engine

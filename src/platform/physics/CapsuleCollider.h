#pragma once
// A capsule collider: `height` (caps included) along the local axis `direction`
// (0 = X, 1 = Y, 2 = Z; anything else is Y), `radius` around it.
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  ColliderField<float> radius{this, 0.5f};
  ColliderField<float> height{this, 2.f};
  ColliderField<int> direction{this, 1};

  WorldShape ComputeWorldShape() const override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace engine

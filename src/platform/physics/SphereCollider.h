#pragma once
// A sphere collider; its radius follows the largest axis of the object's scale.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  ColliderField<float> radius{this, 0.5f};

  WorldShape ComputeWorldShape() const override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace engine

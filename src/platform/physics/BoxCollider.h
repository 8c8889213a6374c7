#pragma once
// A box collider: `size` along the object's local axes, around `center`.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  ColliderField<Vec3> size{this, Vec3{1.f}};

  WorldShape ComputeWorldShape() const override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace engine

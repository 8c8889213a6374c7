#pragma once
// A sphere collider; its radius follows the largest axis of the object's scale.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  ColliderField<float> radius{this, 0.5f};

  WorldShape ComputeWorldShape() const override;
  // The radius follows the scale, which a turn leaves alone.
  bool UnmovedByTurnsAboutItsOrigin() const override { return center.get() == Vec3{0.f}; }
  void reflect(FieldVisitor& v) override;
};

}  // namespace engine

#pragma once
// A half line from an origin along a unit direction.
#include "platform/math/Math.h"

namespace engine {

struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine

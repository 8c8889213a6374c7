#pragma once
// The nearest collider a ray met.
#include "platform/math/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
};

}  // namespace engine

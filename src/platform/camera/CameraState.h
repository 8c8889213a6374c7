#pragma once
// The pose and lens a virtual camera asks of the real camera, and the mix of two of them.
#include "platform/math/Math.h"

namespace engine {

struct CameraState {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  float fieldOfView = 60.f;

  // `weight` 0 gives `from`, 1 gives `to`.
  static CameraState Mix(const CameraState& from, const CameraState& to, float weight) {
    return {math::Lerp(from.position, to.position, weight), glm::slerp(from.rotation, to.rotation, weight),
            math::Lerp(from.fieldOfView, to.fieldOfView, weight)};
  }
};

}  // namespace engine

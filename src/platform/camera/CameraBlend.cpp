/*
 * Maps the elapsed share of a blend to the new camera's weight, using the curve its style selects.
 */
#include "platform/camera/CameraBlend.h"

#include <algorithm>

namespace engine {

float CameraBlendDefinition::Evaluate(float t) const {
  t = std::clamp(t, 0.f, 1.f);
  switch (m_Style) {
    case CameraBlendStyle::Cut:
      return 1.f;
    case CameraBlendStyle::EaseInOut:
      // Flat at both ends: 0.25 gives 0.15625, 0.5 gives 0.5.
      return t * t * (3.f - 2.f * t);
    case CameraBlendStyle::EaseIn:
      return t * t;
    case CameraBlendStyle::EaseOut:
      return 1.f - (1.f - t) * (1.f - t);
    case CameraBlendStyle::Linear:
      return t;
  }
  return t;
}

}  // namespace engine

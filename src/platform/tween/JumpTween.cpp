/*
 * Slides a transform along a straight line and adds a vertical offset computed from the same eased
 * fraction.
 */
#include "platform/tween/JumpTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpTween::JumpTween(Transform& transform, Space space, const Vec3& to, float power, int count)
    : TransformTween(transform, space), to_(to), power_(power), count_(std::max(count, 1)) {}

float JumpTween::HopHeight(float power, int count, float e) {
  // Easings that overshoot [0, 1] get no hop there, only the line.
  if (e <= 0.f || e >= 1.f) return 0.f;
  const float s = e * static_cast<float>(count);
  const float f = s - std::floor(s);
  // With count 2 and e 0.25, f is 0.5 and the height is exactly power.
  return power * 4.f * f * (1.f - f);
}

void JumpTween::Startup() { from_ = ReadPosition(); }

void JumpTween::Render(double position) {
  const float e = EasedFraction(position);
  WritePosition(math::Lerp(from_, to_, e) + math::Up * HopHeight(power_, count_, e));
}

}  // namespace engine

#include "render/fx/ScreenShake.h"

#include <algorithm>
#include <cmath>

namespace render {

void ScreenShake::Pulse(double start, double seconds, int amplitude) {
  if (seconds <= 0.0) return;
  start_ = start;
  end_ = start + seconds;
  strength_ = static_cast<float>(std::clamp(amplitude, 1, 255)) / 255.f;
}

glm::vec2 ScreenShake::Offset(double now) const {
  if (!Active(now) || now < start_) return glm::vec2(0.f);
  const double length = end_ - start_;
  const float left = static_cast<float>((end_ - now) / length);
  // Weak pulses still show: the default amplitude (40) moves about a fifth of the full sway.
  const float reach = kMetresAtFullStrength * (0.1f + 0.9f * std::sqrt(strength_)) * left;
  const double t = now - start_;
  return {reach * static_cast<float>(std::sin(t * 71.0)), reach * static_cast<float>(std::cos(t * 53.0 + 0.7))};
}

}  // namespace render

#include "actors/player/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Axes {
  engine::Vec3 right, up, forward;
};

Axes AxesOf(float pitchDegrees) {
  const float p = glm::radians(pitchDegrees);
  // Left-handed, Y up, yaw 0 looks along +Z: pitching down tips forward towards -Y.
  return {{1.f, 0.f, 0.f}, {0.f, std::cos(p), std::sin(p)}, {0.f, -std::sin(p), std::cos(p)}};
}

}  // namespace

engine::Quat FramingRotation(float pitchDegrees) { return engine::math::FromEuler({pitchDegrees, 0.f, 0.f}); }

std::optional<FrameFit> FitCamera(std::span<const engine::Vec3> points, const engine::Vec3& anchor,
                                  const FrameLens& lens, const FrameBounds& bounds, float minDistance, float near) {
  if (points.empty() || !(bounds.right > bounds.left) || !(bounds.top > bounds.bottom)) return std::nullopt;
  const Axes axes = AxesOf(lens.pitchDegrees);
  const float tanV = std::tan(glm::radians(lens.fieldOfView) * 0.5f);
  const float tanH = tanV * lens.aspect;
  // x_c / z_c between these slopes keeps a point between the left and right bounds (and so for y).
  const float aL = (2.f * bounds.left - 1.f) * tanH, aR = (2.f * bounds.right - 1.f) * tanH;
  const float bB = (2.f * bounds.bottom - 1.f) * tanV, bT = (2.f * bounds.top - 1.f) * tanV;

  constexpr float kInf = std::numeric_limits<float>::infinity();
  // For alpha: max(Pr - aR Pf) + aR gamma <= alpha <= min(Pr - aL Pf) + aL gamma.
  float loX = -kInf, hiX = kInf, loY = -kInf, hiY = kInf, nearest = kInf;
  for (const engine::Vec3& p : points) {
    const float pr = glm::dot(axes.right, p), pu = glm::dot(axes.up, p), pf = glm::dot(axes.forward, p);
    loX = std::max(loX, pr - aR * pf);
    hiX = std::min(hiX, pr - aL * pf);
    loY = std::max(loY, pu - bT * pf);
    hiY = std::min(hiY, pu - bB * pf);
    nearest = std::min(nearest, pf - near);
  }
  // The range of alpha is open while loX + aR g <= hiX + aL g, i.e. g <= (hiX - loX) / (aR - aL).
  float gamma = std::min({(hiX - loX) / (aR - aL), (hiY - loY) / (bT - bB), nearest,
                          glm::dot(axes.forward, anchor) - minDistance});
  if (!std::isfinite(gamma)) return std::nullopt;
  const float alpha = 0.5f * ((loX + aR * gamma) + (hiX + aL * gamma));
  const float beta = 0.5f * ((loY + bT * gamma) + (hiY + bB * gamma));
  return FrameFit{axes.right * alpha + axes.up * beta + axes.forward * gamma, FramingRotation(lens.pitchDegrees)};
}

engine::Vec3 FramingViewportPoint(const FrameFit& fit, const FrameLens& lens, const engine::Vec3& world) {
  const engine::Vec3 local = glm::inverse(fit.rotation) * (world - fit.position);
  const float tanV = std::tan(glm::radians(lens.fieldOfView) * 0.5f);
  const float tanH = tanV * lens.aspect;
  if (local.z <= 0.f) return {0.5f, 0.5f, local.z};
  return {0.5f + local.x / (2.f * local.z * tanH), 0.5f + local.y / (2.f * local.z * tanV), local.z};
}

#include "platform/math/Math.h"

#include <cmath>

namespace engine::math {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;

float Wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0.f) r += 360.f;
  if (r >= 360.f) r -= 360.f;
  return r;
}
}  // namespace

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat FromEuler(const Vec3& d) {
  return AngleAxis(d.y, Up) * AngleAxis(d.x, Right) * AngleAxis(d.z, Forward);
}

Vec3 ToEuler(const Quat& q) {
  // Inverse of FromEuler (Y * X * Z). Pitch from the forward axis' height.
  const float sinX = glm::clamp(2.f * (q.w * q.x - q.y * q.z), -1.f, 1.f);
  float x, y, z;
  // Only at the pole itself: dropping the roll any earlier turns the result by up to a degree and a half.
  if (std::fabs(sinX) > 0.9999995f) {
    x = std::asin(sinX);
    y = std::atan2(-2.f * (q.x * q.z - q.w * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z));
    z = 0.f;
  } else {
    x = std::asin(sinX);
    y = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y));
    z = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z));
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Identity;
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // Looking along the hint: roll as if leaning towards +Z, the same for straight up and straight down.
  if (glm::length(r) < 1e-6f) r = glm::cross(up, Forward);
  if (glm::length(r) < 1e-6f) r = Right;
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

float Angle(const Vec3& from, const Vec3& to) {
  const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.f;
  return std::acos(glm::clamp(glm::dot(from, to) / denom, -1.f, 1.f)) * kRadToDeg;
}

}  // namespace engine::math

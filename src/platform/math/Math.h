#pragma once
// Vectors, quaternions and angles with the conventions the game relies on:
// Y up, left-handed, yaw 0 faces +Z, angles in degrees at the API.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr Vec3 Up{0.f, 1.f, 0.f};
inline constexpr Vec3 Forward{0.f, 0.f, 1.f};
inline constexpr Vec3 Right{1.f, 0.f, 0.f};

inline const Quat Identity{1.f, 0.f, 0.f, 0.f};

// Euler angles in degrees, applied Z, then X, then Y (roll, pitch, yaw).
Quat FromEuler(const Vec3& degrees);
Vec3 ToEuler(const Quat& q);  // degrees, each in [0, 360)

Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation that looks along `forward` with `up` as the up hint.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);

float Distance(const Vec3& a, const Vec3& b);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float Lerp(float a, float b, float t);
float Clamp01(float v);
// Moves `current` towards `target` by at most `maxDelta`.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// Unsigned angle in degrees between two vectors; 0 if either is (almost) zero.
float Angle(const Vec3& from, const Vec3& to);

}  // namespace math
}  // namespace engine

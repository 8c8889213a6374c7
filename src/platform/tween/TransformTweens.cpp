/*
 * Each tween captures its start pose in Startup and, at every Render, writes a pose interpolated
 * from that start by the eased fraction. Because frames are computed from the captured start and
 * not from the previous frame, rendering position 0 restores it. The base class chooses between
 * world and local position; the rotation tweens make the same choice themselves.
 */
#include "platform/tween/TransformTweens.h"

#include <cmath>

namespace engine {

namespace {
// The signed difference in (-180, 180].
float ShortAngle(float degrees) {
  // 270 becomes -90 and -190 becomes 170; exactly -180 becomes 180.
  float d = std::fmod(degrees, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}
}  // namespace

TransformTween::TransformTween(Transform& transform, Space space) : space_(space), transform_(&transform) {
  // The target is what BelongsTo matches. SetLink may replace it later, while transform_ still
  // names the transform being posed.
  SetTarget(&transform);
}

Vec3 TransformTween::ReadPosition() const {
  return space_ == Space::World ? transform_->position() : transform_->localPosition();
}

void TransformTween::WritePosition(const Vec3& p) const {
  if (space_ == Space::World)
    transform_->setPosition(p);
  else
    transform_->setLocalPosition(p);
}

MoveTween::MoveTween(Transform& transform, Space space, const Vec3& to, int axis)
    : TransformTween(transform, space), to_(to), axis_(axis) {}

void MoveTween::Startup() {
  from_ = ReadPosition();
  if (speedBased) {
    // A single-axis move measures along that axis only, since the other components of to_ are not
    // destinations.
    const float distance = axis_ < 0 ? math::Distance(from_, to_) : std::fabs(to_[axis_] - from_[axis_]);
    duration = duration > 0.f ? distance / duration : 0.f;
  }
}

void MoveTween::Render(double position) {
  const Vec3 p = math::Lerp(from_, to_, EasedFraction(position));
  if (axis_ < 0) {
    WritePosition(p);
    return;
  }
  // The other two coordinates are read afresh at each step, so whatever else moves them meanwhile
  // is kept.
  Vec3 current = ReadPosition();
  current[axis_] = p[axis_];
  WritePosition(current);
}

ScaleTween::ScaleTween(Transform& transform, const Vec3& to) : TransformTween(transform, Space::Local), to_(to) {}

void ScaleTween::Startup() { from_ = transform()->localScale(); }

void ScaleTween::Render(double position) {
  transform()->setLocalScale(math::Lerp(from_, to_, EasedFraction(position)));
}

EulerRotateTween::EulerRotateTween(Transform& transform, Space space, const Vec3& toDegrees, RotateMode mode)
    : TransformTween(transform, space), to_(toDegrees), mode_(mode) {}

void EulerRotateTween::Startup() {
  fromEuler_ = space_ == Space::World ? transform()->eulerAngles() : transform()->localEulerAngles();
  delta_ = to_ - fromEuler_;
  // Fast turns from 350 to 10 by 20 degrees instead of -340. FastBeyond360 keeps the raw
  // difference, so 0 to 720 makes two full turns.
  if (mode_ == RotateMode::Fast)
    for (int i = 0; i < 3; ++i) delta_[i] = ShortAngle(delta_[i]);
}

void EulerRotateTween::Render(double position) {
  // The angles are interpolated before conversion, because a quaternion alone could not tell two
  // full turns from none.
  const Quat q = math::FromEuler(fromEuler_ + delta_ * EasedFraction(position));
  if (space_ == Space::World)
    transform()->setRotation(q);
  else
    transform()->setLocalRotation(q);
}

// slerp expects unit quaternions, so the caller's value is normalized once here.
QuaternionRotateTween::QuaternionRotateTween(Transform& transform, Space space, const Quat& to)
    : TransformTween(transform, space), to_(glm::normalize(to)) {}

void QuaternionRotateTween::Startup() {
  from_ = space_ == Space::World ? transform()->rotation() : transform()->localRotation();
}

void QuaternionRotateTween::Render(double position) {
  // slerp takes the short way; overshooting easings extrapolate along the same arc.
  const Quat q = glm::slerp(from_, to_, EasedFraction(position));
  if (space_ == Space::World)
    transform()->setRotation(q);
  else
    transform()->setLocalRotation(q);
}

}  // namespace engine

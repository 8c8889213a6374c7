#pragma once
// Tweens of a Transform's pose: position (world or local, all axes or one), scale, and rotation
// by Euler angles or by quaternion. Each is bound to its transform: destroying the object ends
// the tween without touching it.
#include "platform/math/Math.h"
#include "platform/object/Transform.h"
#include "platform/tween/TweenCore.h"

namespace engine {

enum class Space { World, Local };

// How Euler rotations travel: the short way round each axis, or exactly by the difference given.
enum class RotateMode { Fast, FastBeyond360 };

class TransformTween : public TweenCore {
 public:
  TransformTween(Transform& transform, Space space);

 protected:
  Transform* transform() const { return transform_.get(); }
  Vec3 ReadPosition() const;
  void WritePosition(const Vec3& p) const;
  bool SubjectGone() const override { return !transform_.get(); }
  Space space_;

 private:
  Ref<Transform> transform_;
};

class MoveTween final : public TransformTween {
 public:
  // axis: -1 moves all three coordinates, 0/1/2 only x/y/z (the others stay as they are).
  MoveTween(Transform& transform, Space space, const Vec3& to, int axis = -1);

 protected:
  void Startup() override;
  void Render(double position) override;

 private:
  Vec3 from_{0.f};
  Vec3 to_;
  int axis_;
};

class ScaleTween final : public TransformTween {
 public:
  ScaleTween(Transform& transform, const Vec3& to);

 protected:
  void Startup() override;
  void Render(double position) override;

 private:
  Vec3 from_{1.f};
  Vec3 to_;
};

class EulerRotateTween final : public TransformTween {
 public:
  EulerRotateTween(Transform& transform, Space space, const Vec3& toDegrees, RotateMode mode);

 protected:
  void Startup() override;
  void Render(double position) override;

 private:
  Vec3 to_;
  RotateMode mode_;
  Vec3 fromEuler_{0.f};
  Vec3 delta_{0.f};
};

class QuaternionRotateTween final : public TransformTween {
 public:
  QuaternionRotateTween(Transform& transform, Space space, const Quat& to);

 protected:
  void Startup() override;
  void Render(double position) override;

 private:
  Quat from_{1.f, 0.f, 0.f, 0.f};
  Quat to_;
};

}  // namespace engine

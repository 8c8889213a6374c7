#pragma once
// A move that hops: the position travels from start to end with the tween's easing while it
// rises and falls `count` times, each hop a parabola `power` units high (negative arcs downwards).
#include "platform/tween/TransformTweens.h"

namespace engine {

class JumpTween final : public TransformTween {
 public:
  JumpTween(Transform& transform, Space space, const Vec3& to, float power, int count);

  // Height above the straight line at eased progress e in [0, 1].
  static float HopHeight(float power, int count, float e);

 protected:
  void Startup() override;
  void Render(double position) override;

 private:
  Vec3 from_{0.f};
  Vec3 to_;
  float power_;
  int count_;
};

}  // namespace engine

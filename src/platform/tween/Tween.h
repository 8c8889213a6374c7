#pragma once
// Tweens: values and poses carried over time, advanced by the TweenSystem each frame (after the
// routines, before LateUpdate). A tween starts playing the frame it is made; the fluent setters
// shape it before its first step:
//
//   Tween::Move(box.transform(), dropPoint, 0.5f).SetEase(Ease::OutQuad).OnComplete([&] { Land(); });
//   Tween::Rotate(coin, {0, 180, 0}, 1.f).SetEase(Ease::Linear).SetLoops(-1);
//   Tween::Kill(coin, true);   // every tween of the coin jumps to its end and reports completion
//
// Pose tweens belong to their transform (and its object): destroying the object ends them
// silently. Value tweens belong to whatever SetLink names. Start values are read when the tween
// starts (after its delay), so a tween placed later in a sequence starts from where the earlier
// ones left the object. The default easing is kDefaultEase (OutQuad).
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"

namespace engine {

class Object;
class Transform;
class TweenCore;

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core);

  // Pose tweens.
  static Tween Move(Transform& transform, const Vec3& to, float duration);
  static Tween LocalMove(Transform& transform, const Vec3& to, float duration);
  static Tween MoveY(Transform& transform, float toY, float duration);
  static Tween LocalMoveY(Transform& transform, float toY, float duration);
  static Tween Scale(Transform& transform, const Vec3& to, float duration);
  static Tween Scale(Transform& transform, float uniform, float duration);
  static Tween Rotate(Transform& transform, const Vec3& eulerDegrees, float duration,
                      RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform& transform, const Vec3& eulerDegrees, float duration,
                           RotateMode mode = RotateMode::Fast);
  static Tween RotateQuaternion(Transform& transform, const Quat& to, float duration);
  static Tween LocalRotateQuaternion(Transform& transform, const Quat& to, float duration);
  // `count` hops of height `power` on the way to `to`.
  static Tween Jump(Transform& transform, const Vec3& to, float power, int count, float duration);
  static Tween LocalJump(Transform& transform, const Vec3& to, float power, int count, float duration);
  // From the current position through `points` along straight segments at constant speed.
  // The points are copied into the tween pool's memory, so starting one allocates nothing.
  static Tween Path(Transform& transform, const std::vector<Vec3>& points, float duration);
  static Tween LocalPath(Transform& transform, const std::vector<Vec3>& points, float duration);

  // Value tweens: `setter` receives the value at every step.
  static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
  static Tween Value(const Vec3& from, const Vec3& to, float duration, std::function<void(const Vec3&)> setter);

  // Every tween of `object` (or of a component of it, when it is a GameObject): stopped in place,
  // or with `complete` jumped to its end with OnComplete run. Returns how many.
  static int Kill(Object& object, bool complete = false);
  static bool IsTweening(const Object& object);

  // Shaping (no effect on an empty or finished handle).
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // Plays `count` times, restarting from the start values each time; -1 plays for ever.
  Tween& SetLoops(int count);
  // The duration given was a speed in units per second (moves and paths).
  Tween& SetSpeedBased(bool speedBased = true);
  // Binds the tween to `object`: Kill/IsTweening find it, and it ends silently once that object is gone.
  Tween& SetLink(Object* object);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);

  // Control.
  bool IsActive() const;
  bool IsComplete() const;
  void Kill(bool complete = false);
  void Complete();
  float Duration() const;
  double Elapsed() const;

  const std::shared_ptr<TweenCore>& core() const { return core_; }

 protected:
  static Tween Start(std::shared_ptr<TweenCore> core);
  std::shared_ptr<TweenCore> core_;
};

}  // namespace engine

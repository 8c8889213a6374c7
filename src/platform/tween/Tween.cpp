/*
 * Builds the concrete tween for each factory call, registers it with the current world's
 * TweenSystem and returns a light handle to it. Copies of a handle share one core, so a setter or
 * Kill through one copy is seen by the others. Setters on an empty handle do nothing, and those
 * that would upset timing already in use are ignored once the tween has started or is nested in a
 * sequence.
 */
#include "platform/tween/Tween.h"

#include "platform/loop/BlockPool.h"
#include "platform/loop/World.h"
#include "platform/tween/JumpTween.h"
#include "platform/tween/PathTween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueTween.h"

namespace engine {

Tween::Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

Tween Tween::Start(std::shared_ptr<TweenCore> core) {
  // The core is passed to the system before being moved into the handle; the other order would
  // register an empty pointer.
  World::Current().GetSystem<TweenSystem>().Add(core);
  return Tween(std::move(core));
}

namespace {
// The duration is set after construction, so the tween constructors don't take it. For a
// speed-based tween it holds units per second until Startup converts it.
template <class T, class... Args>
std::shared_ptr<TweenCore> Make(float duration, Args&&... args) {
  // Tweens come and go with every good that moves: their memory is recycled.
  auto core = std::allocate_shared<T>(PooledAllocator<T>(), std::forward<Args>(args)...);
  core->duration = duration;
  return core;
}
}  // namespace

Tween Tween::Move(Transform& t, const Vec3& to, float d) { return Start(Make<MoveTween>(d, t, Space::World, to)); }
Tween Tween::LocalMove(Transform& t, const Vec3& to, float d) {
  return Start(Make<MoveTween>(d, t, Space::Local, to));
}
// Only y is used, because axis is 1; the zeros for x and z are fillers that never reach the
// transform.
Tween Tween::MoveY(Transform& t, float y, float d) {
  return Start(Make<MoveTween>(d, t, Space::World, Vec3{0.f, y, 0.f}, 1));
}
Tween Tween::LocalMoveY(Transform& t, float y, float d) {
  return Start(Make<MoveTween>(d, t, Space::Local, Vec3{0.f, y, 0.f}, 1));
}
Tween Tween::Scale(Transform& t, const Vec3& to, float d) { return Start(Make<ScaleTween>(d, t, to)); }
Tween Tween::Scale(Transform& t, float uniform, float d) { return Scale(t, Vec3{uniform}, d); }
Tween Tween::Rotate(Transform& t, const Vec3& e, float d, RotateMode m) {
  return Start(Make<EulerRotateTween>(d, t, Space::World, e, m));
}
Tween Tween::LocalRotate(Transform& t, const Vec3& e, float d, RotateMode m) {
  return Start(Make<EulerRotateTween>(d, t, Space::Local, e, m));
}
Tween Tween::RotateQuaternion(Transform& t, const Quat& q, float d) {
  return Start(Make<QuaternionRotateTween>(d, t, Space::World, q));
}
Tween Tween::LocalRotateQuaternion(Transform& t, const Quat& q, float d) {
  return Start(Make<QuaternionRotateTween>(d, t, Space::Local, q));
}
Tween Tween::Jump(Transform& t, const Vec3& to, float power, int count, float d) {
  return Start(Make<JumpTween>(d, t, Space::World, to, power, count));
}
Tween Tween::LocalJump(Transform& t, const Vec3& to, float power, int count, float d) {
  return Start(Make<JumpTween>(d, t, Space::Local, to, power, count));
}
Tween Tween::Path(Transform& t, const std::vector<Vec3>& points, float d) {
  return Start(Make<PathTween>(d, t, Space::World, points));
}
Tween Tween::LocalPath(Transform& t, const std::vector<Vec3>& points, float d) {
  return Start(Make<PathTween>(d, t, Space::Local, points));
}

Tween Tween::Value(float from, float to, float d, std::function<void(float)> setter) {
  // The wrapper lets an empty setter pass: the tween still runs and completes, but delivers no
  // value.
  return Start(Make<ValueTween<float>>(d, from, to, [s = std::move(setter)](const float& v) {
    if (s) s(v);
  }));
}
Tween Tween::Value(const Vec3& from, const Vec3& to, float d, std::function<void(const Vec3&)> setter) {
  return Start(Make<ValueTween<Vec3>>(d, from, to, std::move(setter)));
}

int Tween::Kill(Object& object, bool complete) { return World::Current().GetSystem<TweenSystem>().Kill(object, complete); }

bool Tween::IsTweening(const Object& object) {
  // With no tween system in the world there is nothing to look up, and the answer is false.
  auto* system = World::Current().FindSystem<TweenSystem>();
  return system && system->IsTweening(object);
}

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  // Progress is measured as elapsed time minus delay, so changing the delay mid-play would make
  // the tween jump. Negative delays become 0.
  if (core_ && !core_->IsStarted()) core_->delay = seconds > 0.f ? seconds : 0.f;
  return *this;
}
Tween& Tween::SetLoops(int count) {
  // A sequence reserves room when the child is placed: a 2-second child with 3 loops takes 6
  // seconds. Changing loops afterwards would no longer match that, so nested tweens refuse it. Any
  // negative count is stored as -1.
  if (core_ && !core_->nested) core_->loops = count < 0 ? -1 : count;
  return *this;
}
Tween& Tween::SetSpeedBased(bool speedBased) {
  // Startup turns the speed into a duration once, so the flag means nothing later. Nested tweens
  // refuse it because Place has already cleared it and counted the duration as seconds.
  if (core_ && !core_->IsStarted() && !core_->nested) core_->speedBased = speedBased;
  return *this;
}
Tween& Tween::SetLink(Object* object) {
  // This replaces the earlier target, so a pose tween linked elsewhere is matched by the new
  // object and not by its transform. Null clears the target.
  if (core_) core_->SetTarget(object);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  // A second call replaces the first callback; they don't add up. The same goes for OnUpdate and
  // OnStepComplete.
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (core_) core_->onStepComplete = std::move(callback);
  return *this;
}

// The core marks itself killed only when it next advances or completes, so the target is checked
// here too and a handle reports the loss at once.
bool Tween::IsActive() const { return core_ && core_->IsActive() && !core_->TargetGone(); }
bool Tween::IsComplete() const { return core_ && core_->IsComplete(); }
void Tween::Kill(bool complete) {
  if (!core_) return;
  if (complete)
    core_->Complete();  // a completed tween is over; killing it too would drop a completion deferred mid-step
  else
    core_->Kill();
}
void Tween::Complete() {
  // A finite tween advances to the end of its last loop; an endless one shows the end of a loop
  // and finishes. Called from one of the tween's own callbacks, it is put off until the current
  // step ends.
  if (core_) core_->Complete();
}
// Length of one loop, without delay. A speed-based tween that hasn't started still reports its
// speed, and a sequence's value grows as it is filled.
float Tween::Duration() const { return core_ ? core_->duration : 0.f; }
double Tween::Elapsed() const { return core_ ? core_->elapsed() : 0.0; }

}  // namespace engine

#include "platform/tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "platform/loop/World.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace engine {

namespace {
// Frame times are floats; a loop end missed by less than this still counts as reached.
constexpr double kTimeEpsilon = 1e-6;
// A loop shorter than a frame may end many times in one advance; past this many only the last
// one runs its callbacks.
constexpr int kMaxLoopEndsPerAdvance = 1000;
}  // namespace

void TweenCore::SetTarget(Object* target) {
  target_ = Ref<Object>(target);
  hasTarget_ = target != nullptr;
  // Worked out once: killing an object's tweens asks every tween, and a farm has hundreds.
  auto* component = dynamic_cast<const Component*>(target);
  targetObject_ = component ? static_cast<const Object*>(&component->gameObject()) : nullptr;
}

bool TweenCore::BelongsTo(const Object& object) const {
  const Object* t = target_.get();
  if (!t) return false;
  // A tween on a component (a transform) belongs to that component's object too.
  return t == &object || targetObject_ == &object;
}

double TweenCore::TotalLength() const {
  const int n = loops < 0 ? 1 : loops;
  return static_cast<double>(delay) + static_cast<double>(duration) * n;
}

float TweenCore::EasedFraction(double position) const {
  if (duration <= 0.f) return 1.f;
  return Evaluate(ease, static_cast<float>(position / duration));
}

void TweenCore::Call(const std::function<void()>& callback) {
  if (callback) World::Guarded("tween callback", callback);
}

bool TweenCore::StillAlive() {
  if (TargetGone()) killed_ = true;
  return IsActive();
}

void TweenCore::EnsureStarted() {
  if (started_) return;
  started_ = true;
  Startup();
}

void TweenCore::Finish() {
  completed_ = true;
  Call(onComplete);
}

void TweenCore::AdvanceTo(double totalTime) {
  if (!IsActive()) return;
  if (TargetGone()) {
    killed_ = true;
    return;
  }
  elapsed_ = totalTime;
  const double local = totalTime - delay;
  if (local < -kTimeEpsilon) return;
  busy_ = true;
  EnsureStarted();
  if (duration <= 0.f) {
    // Every loop is instantaneous: show the end; an endless one ends a loop per advance.
    Render(0.0);
    Call(onUpdate);
    if (StillAlive()) Call(onStepComplete);
    if (loops >= 0 && StillAlive()) Finish();
  } else {
    const double length = duration;
    if (local / length - completedLoops_ > kMaxLoopEndsPerAdvance) {
      const int skip = static_cast<int>(std::floor(local / length)) - 1;
      completedLoops_ = loops >= 0 ? std::min(skip, loops - 1) : skip;
    }
    while (IsActive()) {
      const double position = local - completedLoops_ * length;
      if (position < length - kTimeEpsilon) {
        Render(std::max(position, 0.0));
        Call(onUpdate);
        break;
      }
      Render(length);
      ++completedLoops_;
      Call(onUpdate);
      if (!StillAlive()) break;
      Call(onStepComplete);
      if (!StillAlive()) break;
      if (loops >= 0 && completedLoops_ >= loops) {
        Finish();
        break;
      }
      RestartLoop();
    }
  }
  busy_ = false;
  if (completeRequested_) {
    completeRequested_ = false;
    Complete();
  }
}

void TweenCore::Complete() {
  if (!IsActive()) return;
  if (busy_) {
    completeRequested_ = true;
    return;
  }
  if (TargetGone()) {
    killed_ = true;
    return;
  }
  EnsureStarted();
  if (loops >= 0) {
    AdvanceTo(static_cast<double>(delay) + static_cast<double>(duration) * loops + kTimeEpsilon);
    return;
  }
  busy_ = true;
  Render(duration);
  Call(onUpdate);
  busy_ = false;
  completeRequested_ = false;
  if (StillAlive()) Finish();
}

void TweenCore::Rewind() {
  if (started_ && !killed_ && !TargetGone()) RewindValues();
  completedLoops_ = 0;
  completed_ = false;
  elapsed_ = 0.0;
}

}  // namespace engine

#pragma once
// The timeline shared by every tween: delay, duration, loops, easing, callbacks and the object
// it is bound to. Kinds (moves, jumps, paths, values, sequences) only say how to capture their
// start (Startup) and how to show a position of one loop (Render).
//
// Time is kept as the total since the tween was placed (delay included), in double precision, so
// loop ends and completion land on the frame they are due and nothing drifts over many loops.
#include <functional>
#include <memory>

#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/tween/Ease.h"

namespace engine {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Settings, read when the tween starts (after its delay) unless said otherwise.
  float delay = 0.f;
  float duration = 0.f;  // one loop; for speed-based tweens the speed until Startup turns it into a duration
  int loops = 1;         // -1: endless
  Ease ease = kDefaultEase;
  bool speedBased = false;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;      // after every rendered step
  std::function<void()> onStepComplete;  // at the end of every loop
  bool nested = false;  // owned by a sequence, not advanced by the system

  // The object the tween belongs to: Kill and IsTweening look tweens up by it, and the tween
  // ends silently (no callbacks, no writes) once it is destroyed.
  void SetTarget(Object* target);
  Object* target() const { return target_.get(); }
  // True once the object the tween belongs to, or the one it writes to, is destroyed.
  bool TargetGone() const { return (hasTarget_ && !target_.get()) || SubjectGone(); }
  bool BelongsTo(const Object& object) const;

  bool IsActive() const { return !killed_ && !completed_; }
  bool IsComplete() const { return completed_; }
  bool IsStarted() const { return started_; }
  double elapsed() const { return elapsed_; }
  // delay + duration × loops; endless tweens count one loop (the length a sequence reserves).
  double TotalLength() const;

  void Advance(float deltaTime) { AdvanceTo(elapsed_ + deltaTime); }
  // Moves the tween to `totalTime` since placement, rendering and running callbacks on the way.
  void AdvanceTo(double totalTime);
  // Jumps to the end (of the current loop for endless tweens) and runs OnComplete.
  void Complete();
  // Stops where it is; no callbacks.
  void Kill() { killed_ = true; }
  // Back to the start values, ready to play again (a sequence restarting its loop).
  void Rewind();

 protected:
  // Captures the start values; runs once, when the delay has passed.
  virtual void Startup() {}
  // Shows `position` seconds into one loop, 0 ≤ position ≤ duration.
  virtual void Render(double position) = 0;
  // Puts the start values back (default: render position 0).
  virtual void RewindValues() { Render(0.0); }
  // Called between two loops (a sequence rewinds its children here).
  virtual void RestartLoop() {}
  // A kind that writes to an object other than its target (a pose tween linked elsewhere) says here
  // when that object is gone.
  virtual bool SubjectGone() const { return false; }
  float EasedFraction(double position) const;

 private:
  void EnsureStarted();
  void Finish();
  void Call(const std::function<void()>& callback);
  // Ends the tween silently if a callback destroyed its object; true while it may go on.
  bool StillAlive();

  Ref<Object> target_;
  const Object* targetObject_ = nullptr;  // the object of a target that is a component
  bool hasTarget_ = false;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool busy_ = false;
  bool completeRequested_ = false;
  int completedLoops_ = 0;
  double elapsed_ = 0.0;
};

}  // namespace engine

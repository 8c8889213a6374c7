#pragma once
// Plays an AnimatorController on its object: one current state whose clip time runs with the
// frame, parameters that drive the transitions, and the clip's named events, delivered to every
// component of this object through Component::OnAnimationEvent.
//
// A looping clip raises each of its events once per cycle, a one-shot clip once; clip time carries
// its remainder across cycles, so a 1.5 s production loop raises its event every 1.5 s without
// drift. A handler that switches the object or the animator off ends the step at that event: the
// later events of a long frame do not reach an object that went back to its pool. The
// AnimatorSystem steps every enabled animator once a frame (after the routines, before
// LateUpdate): first the transitions, then the clip time.
//
// Like the engine's animators, deactivating the object forgets the state and the parameters
// (they start again from the defaults when it comes back), unless m_keepStateOnDisable is set.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace engine {

class Animator : public Component {
 public:
  std::string TypeName() const override { return "Animator"; }
  void reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // A copy plays the original's controller, also one set in code, from its defaults: like the
  // engine's, a copied animator does not carry the original's current state or parameter values.
  void CopyUndeclaredFrom(const Component& original) override;

  // The controller, directly (code) or by its content path (resolved at Awake).
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }
  const std::string& controllerPath() const { return m_controller; }
  void setControllerPath(std::string path) { m_controller = std::move(path); }

  // Parameters. An unknown name, or one of another type, is logged and ignored.
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetTrigger(const std::string& name) const;

  // Jumps to `state` at once, at the given normalized time of its clip (NaN: its start).
  void Play(const std::string& state, float normalizedTime = 0.f);

  // The current state's name ("" without a controller), its cycles plus the fraction of the
  // current one (a one-shot clip stops at 1), and the clip time in seconds.
  const std::string& currentState() const;
  bool IsInState(const std::string& state) const { return currentState() == state; }
  double normalizedTime() const;
  double clipTime() const { return time_ < 0.0 ? 0.0 : time_; }
  float speed() const { return m_speed; }
  void setSpeed(float speed) { m_speed = speed < 0.f ? 0.f : speed; }
  bool keepStateOnDisable() const { return m_keepStateOnDisable; }
  void setKeepStateOnDisable(bool keep) { m_keepStateOnDisable = keep; }

  // One step of `deltaTime` seconds; the AnimatorSystem calls this. A step that is no finite
  // number of seconds (an infinite speed, say) leaves the clip where it is.
  void Advance(float deltaTime);

 private:
  struct Value {
    int i = 0;
    bool b = false;
  };
  void ResetToDefaults();
  void Enter(int state, double normalizedTime);
  // Without `passedSince`, the transitions due before the clip moves; with it, the loop moments
  // (see IsLoopMoment) that the step from normalized time *passedSince just passed.
  bool TryTransitions(const double* passedSince);
  bool Holds(const AnimatorTransition& t, const double* passedSince) const;
  // An exit time below 1 on a looping state is a moment of every loop, not a point of no return.
  bool IsLoopMoment(const AnimatorTransition& t) const;
  void AdvanceClip(double seconds);
  // Raises the events of the current state with lo < time ≤ hi (lo ≤ time when `fromStart`).
  // False when a handler changed the state, removed the animator or switched it or its object
  // off (the clip then stays at the event last raised).
  bool RaiseEvents(double lo, double hi, bool fromStart);
  Value* Find(const std::string& name, AnimatorParameterType type, const char* use);
  const Value* Find(const std::string& name, AnimatorParameterType type, const char* use) const;
  // Whether a check outside a step can only change its outcome with a parameter or the state.
  bool TransitionsWaitForNoTime() const;

  std::string m_controller;
  float m_speed = 1.f;
  bool m_keepStateOnDisable = false;

  std::shared_ptr<const AnimatorController> controller_;
  Ref<Component>* stepGuard_ = nullptr;  // Advance's hold, taken when a handler is about to run
  std::vector<Value> values_;
  int state_ = -1;
  double time_ = 0.0;      // seconds into the current cycle (may sit a hair below 0 after a cycle)
  std::int64_t cycles_ = 0;  // whole cycles completed in this state
  bool cycleStart_ = true; // the events at time 0 of the current cycle are still due
  unsigned entries_ = 0;   // counts state entries, to notice a handler switching state
  // A check outside a step found no transition, and none of the current state's can hold until a
  // parameter changes or another state is entered (none waits for a time): most animators, most
  // frames, so they skip the check.
  bool settled_ = false;
  bool everEnabled_ = false;
  mutable bool warnedNoController_ = false;
};

}  // namespace engine

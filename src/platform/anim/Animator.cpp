#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/anim/AnimatorControllerLibrary.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/log/Log.h"
#include "platform/loop/World.h"
#include "platform/object/GameObject.h"
#include "platform/object/RefSnapshot.h"

namespace engine {

namespace {
// Frame times are floats: a cycle end missed by less than this counts as reached.
constexpr double kTimeEpsilon = 1e-6;
// A clip much shorter than a frame may end many cycles in one step; past this many the rest are skipped.
constexpr int kMaxCyclesPerStep = 1000;
// Where the cycle count saturates (a double still counts whole cycles exactly below this).
constexpr double kMaxCycleCount = 1e15;
const std::string kNoState;

// A whole number of cycles (NaN counts none) as the count, saturated; 64 bits, since `long` is 32 on
// some targets (wasm32 among them) and would wrap far below the cap.
std::int64_t CycleCount(double whole) {
  return whole > 0.0 ? static_cast<std::int64_t>(std::min(whole, kMaxCycleCount)) : 0;
}
}  // namespace

void Animator::reflect(FieldVisitor& v) {
  Field(v, "m_controller", m_controller);
  Field(v, "m_speed", m_speed);
  Field(v, "m_keepStateOnDisable", m_keepStateOnDisable);
}

void Animator::Awake() {
  if (controller_ || m_controller.empty()) return;
  try {
    SetController(AnimatorControllerLibrary::Load(m_controller));
  } catch (const AnimatorControllerError& e) {
    Log::Error("Animator on '" + gameObject().name() + "' (m_controller): " + e.what());
  }
}

void Animator::OnEnable() {
  if (everEnabled_ && !m_keepStateOnDisable) ResetToDefaults();
  everEnabled_ = true;
  World::Current().GetSystem<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
  if (auto* system = World::Current().FindSystem<AnimatorSystem>()) system->Remove(*this);
}

void Animator::CopyUndeclaredFrom(const Component& original) {
  const auto& from = static_cast<const Animator&>(original);
  if (from.controller_) SetController(from.controller_);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  ResetToDefaults();
}

void Animator::ResetToDefaults() {
  settled_ = false;
  values_.clear();
  state_ = -1;
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) values_.push_back(Value{p.defaultInt, p.defaultBool});
  Enter(controller_->defaultState(), 0.0);
}

void Animator::Enter(int state, double normalizedTime) {
  const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state)];
  state_ = state;
  settled_ = false;
  cycles_ = 0;
  double n = normalizedTime > 0.0 ? normalizedTime : 0.0;  // NaN: from the start
  if (s.loop) {
    const double whole = std::floor(n);
    cycles_ = CycleCount(whole);
    n = std::isfinite(n) ? n - whole : 0.0;
  } else if (n > 1.0) {
    n = 1.0;
  }
  time_ = n * s.length;
  cycleStart_ = time_ <= 0.0;
  ++entries_;
}

const std::string& Animator::currentState() const {
  return controller_ && state_ >= 0 ? controller_->states()[static_cast<std::size_t>(state_)].name : kNoState;
}

double Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0.0;
  return static_cast<double>(cycles_) + clipTime() / controller_->states()[static_cast<std::size_t>(state_)].length;
}

// ---- parameters ----

Animator::Value* Animator::Find(const std::string& name, AnimatorParameterType type, const char* use) {
  return const_cast<Value*>(static_cast<const Animator*>(this)->Find(name, type, use));
}

const Animator::Value* Animator::Find(const std::string& name, AnimatorParameterType type, const char* use) const {
  if (!controller_) {
    if (!warnedNoController_) {
      warnedNoController_ = true;
      Log::Warning("Animator on '" + gameObject().name() + "' is not playing an AnimatorController");
    }
    return nullptr;
  }
  const int i = controller_->FindParameter(name);
  if (i < 0) {
    Log::Warning("Parameter '" + name + "' does not exist.");
    return nullptr;
  }
  if (controller_->parameters()[static_cast<std::size_t>(i)].type != type) {
    Log::Warning(std::string("Parameter '") + name + "' is not a" + use + " parameter.");
    return nullptr;
  }
  return &values_[static_cast<std::size_t>(i)];
}

void Animator::SetInteger(const std::string& name, int value) {
  if (Value* v = Find(name, AnimatorParameterType::Int, "n int"); v && v->i != value) {
    v->i = value;
    settled_ = false;
  }
}
int Animator::GetInteger(const std::string& name) const {
  const Value* v = Find(name, AnimatorParameterType::Int, "n int");
  return v ? v->i : 0;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (Value* v = Find(name, AnimatorParameterType::Bool, " bool"); v && v->b != value) {
    v->b = value;
    settled_ = false;
  }
}
bool Animator::GetBool(const std::string& name) const {
  const Value* v = Find(name, AnimatorParameterType::Bool, " bool");
  return v && v->b;
}
void Animator::SetTrigger(const std::string& name) {
  if (Value* v = Find(name, AnimatorParameterType::Trigger, " trigger"); v && !v->b) {
    v->b = true;
    settled_ = false;
  }
}
void Animator::ResetTrigger(const std::string& name) {
  if (Value* v = Find(name, AnimatorParameterType::Trigger, " trigger"); v && v->b) {
    v->b = false;
    settled_ = false;
  }
}
bool Animator::GetTrigger(const std::string& name) const {
  const Value* v = Find(name, AnimatorParameterType::Trigger, " trigger");
  return v && v->b;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  if (!controller_) {
    Find(state, AnimatorParameterType::Int, "");  // logs the missing controller once
    return;
  }
  const int i = controller_->FindState(state);
  if (i < 0) {
    Log::Warning("Animator.Play: the state '" + state + "' could not be found on '" + gameObject().name() + "'");
    return;
  }
  Enter(i, normalizedTime);
}

// ---- stepping ----

bool Animator::IsLoopMoment(const AnimatorTransition& t) const {
  return t.exitTime >= 0.0 && t.exitTime < 1.0 && controller_->states()[static_cast<std::size_t>(state_)].loop;
}

bool Animator::Holds(const AnimatorTransition& t, const double* passedSince) const {
  if (t.from == AnimatorTransition::kAnyState) {
    if (t.to == state_ && !t.canTransitionToSelf) return false;
  } else if (t.from != state_) {
    return false;
  }
  if (IsLoopMoment(t)) {
    // Reached when the clip passed loop k's moment k + exitTime in the step just played: the
    // first moment after `passedSince` (one reached within a hair counts as reached there).
    if (!passedSince) return false;
    const double moment = std::floor(*passedSince - t.exitTime + kTimeEpsilon) + 1.0 + t.exitTime;
    if (normalizedTime() < moment - kTimeEpsilon) return false;
  } else {
    if (passedSince) return false;
    if (t.exitTime >= 0.0 && normalizedTime() < t.exitTime - kTimeEpsilon) return false;
  }
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = values_[static_cast<std::size_t>(c.parameter)];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::Equals: ok = v.i == c.value; break;
      case ConditionMode::NotEqual: ok = v.i != c.value; break;
      case ConditionMode::Greater: ok = v.i > c.value; break;
      case ConditionMode::Less: ok = v.i < c.value; break;
      case ConditionMode::IsTrue: ok = v.b; break;
      case ConditionMode::IsFalse: ok = !v.b; break;
      case ConditionMode::TriggerSet: ok = v.b; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::TransitionsWaitForNoTime() const {
  for (const int from : {AnimatorTransition::kAnyState, state_})
    for (const int index : controller_->TransitionsFrom(from)) {
      const AnimatorTransition& t = controller_->transitions()[static_cast<std::size_t>(index)];
      if (t.exitTime >= 0.0 && !IsLoopMoment(t)) return false;
    }
  return true;
}

bool Animator::TryTransitions(const double* passedSince) {
  // After a step only a loop's moments can fire (see Holds): most states have none.
  if (passedSince && !controller_->HasLoopMoments(state_)) return false;
  if (!passedSince && settled_) return false;
  // "Any" transitions take precedence over the current state's own, as in the engine.
  for (const int from : {AnimatorTransition::kAnyState, state_}) {
    for (const int index : controller_->TransitionsFrom(from)) {
      const AnimatorTransition& t = controller_->transitions()[static_cast<std::size_t>(index)];
      if (!Holds(t, passedSince)) continue;
      for (const AnimatorCondition& c : t.conditions)
        if (c.mode == ConditionMode::TriggerSet) values_[static_cast<std::size_t>(c.parameter)].b = false;
      Enter(t.to, 0.0);
      return true;
    }
  }
  if (!passedSince) settled_ = TransitionsWaitForNoTime();
  return false;
}

void Animator::Advance(float deltaTime) {
  if (!controller_ || state_ < 0) return;
  TryTransitions(nullptr);
  const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state_)];
  // Only a loop's moments look back at where the step began (most states have none).
  const bool moments = controller_->HasLoopMoments(state_);
  const double before = moments ? normalizedTime() : 0.0;
  const unsigned entry = entries_;
  const AnimatorController* controller = controller_.get();
  // Held from the first event handler on (RaiseEvents sets it): a step that raises no event (most
  // of them) changes nothing a handler could, and takes no hold on the animator's life.
  Ref<Component> self;
  stepGuard_ = &self;
  AdvanceClip(static_cast<double>(deltaTime) * m_speed * s.speed);
  if (self.IsDestroyed()) return;
  stepGuard_ = nullptr;
  // The moments of a loop are checked as the clip passes them, unless a handler took over.
  if (!moments || (self && (entries_ != entry || controller_.get() != controller || !isActiveAndEnabled()))) return;
  TryTransitions(&before);
}

bool Animator::RaiseEvents(double lo, double hi, bool fromStart) {
  // Most steps pass no event: look before holding anything.
  const auto passes = [&](const AnimationEvent& e) { return e.time >= lo && (fromStart || e.time > lo); };
  const auto& events = controller_->states()[static_cast<std::size_t>(state_)].events;
  const auto first = std::find_if(events.begin(), events.end(), [&](const AnimationEvent& e) {
    return e.time > hi || passes(e);
  });
  if (first == events.end() || first->time > hi) return true;
  // Handlers may switch state, change controller or destroy this animator: hold what we read.
  const auto controller = controller_;
  const AnimatorState& s = controller->states()[static_cast<std::size_t>(state_)];
  const unsigned entry = entries_;
  Ref<Component> self(this);
  if (stepGuard_ && !*stepGuard_) *stepGuard_ = self;
  for (const AnimationEvent& e : s.events) {
    if (e.time > hi) break;
    if (e.time < lo || (!fromStart && e.time <= lo)) continue;
    RefSnapshot<Component> receivers;
    for (const auto& c : gameObject().components()) receivers.Push(c.get());
    for (std::size_t i = 0; i < receivers.size(); ++i)
      if (Component* c = receivers.at(i)) World::Guarded("OnAnimationEvent", [&] { c->OnAnimationEvent(e.name); });
    if (!self || entries_ != entry || controller_ != controller) return false;
    // A handler that switched the object or this animator off (a good going back to its pool)
    // stops the clip at this event: nothing more is raised on an object that is not playing.
    if (!isActiveAndEnabled()) {
      time_ = e.time;
      cycleStart_ = false;
      return false;
    }
  }
  return true;
}

void Animator::AdvanceClip(double seconds) {
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
  const double length = controller_->states()[static_cast<std::size_t>(state_)].length;
  const bool loop = controller_->states()[static_cast<std::size_t>(state_)].loop;
  if (!loop) {
    double next = std::min(length, time_ + seconds);
    if (length - next < kTimeEpsilon) next = length;
    const double lo = cycleStart_ ? 0.0 : time_;
    const bool fromStart = cycleStart_;
    time_ = next;
    cycleStart_ = false;
    RaiseEvents(lo, next, fromStart);
    return;
  }
  double target = time_ + seconds;
  int cyclesThisStep = 0;
  while (target >= length - kTimeEpsilon) {
    if (++cyclesThisStep > kMaxCyclesPerStep) {
      const double skipped = std::floor(target / length);
      cycles_ = CycleCount(static_cast<double>(cycles_) + skipped);
      target -= skipped * length;
      time_ = 0.0;
      cycleStart_ = true;
      break;
    }
    const double lo = cycleStart_ ? 0.0 : time_;
    const bool fromStart = cycleStart_;
    time_ = length;
    cycleStart_ = false;
    if (!RaiseEvents(lo, length, fromStart)) return;
    // The remainder carries into the next cycle (a hair below 0 when the end was snapped).
    ++cycles_;
    target -= length;
    time_ = 0.0;
    cycleStart_ = true;
  }
  if (cycleStart_) {
    time_ = target;
    if (target < 0.0) return;  // the new cycle's start events are still due
    cycleStart_ = false;
    RaiseEvents(0.0, target, true);
    return;
  }
  const double lo = time_;
  time_ = target;
  RaiseEvents(lo, target, false);
}

}  // namespace engine

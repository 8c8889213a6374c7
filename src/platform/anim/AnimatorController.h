#pragma once
// What an Animator plays, read from content: the states (each a clip with its length, loop flag
// and speed, and named events at clip times), the parameters (int, bool, trigger) and the
// transitions between states with their conditions.
//
//   {
//     "defaultState": "Idle",
//     "parameters": [{"name": "State", "type": "int", "default": 0}, {"name": "Do", "type": "trigger"}],
//     "states": [
//       {"name": "Idle", "clip": "machine_idle", "length": 1, "loop": true},
//       {"name": "Create", "clip": "machine_make", "length": 1.5, "loop": true, "speed": 1,
//        "events": [{"name": "CreateAnimEnd", "time": 1.5}]}
//     ],
//     "transitions": [
//       {"from": "Any", "to": "Create", "conditions": [{"parameter": "State", "mode": "equals", "value": 2}]},
//       {"from": "Unlock", "to": "Idle", "exitTime": 1}
//     ]
//   }
//
// Condition modes: "equals", "notEqual", "greater", "less" (int); "true", "false" (bool); "set"
// (trigger). "from": "Any" transitions need a condition and, unless "canTransitionToSelf" is true,
// leave a state that is already current alone. Transitions are instant.
//
// "exitTime" is a normalized time of the state being left. From 1 on (or on a one-shot state) it
// is a point the state must have passed: once reached, the transition fires on any later step at
// which its conditions hold. Below 1 on a looping state it is a moment of every loop: the
// transition fires on the step whose clip time passes that moment, in whichever loop, if its
// conditions hold then; a condition that comes true just after waits for the next loop's moment.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Bad controller content; the message names the file, the entry and the field.
class AnimatorControllerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class AnimatorParameterType { Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Int;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimationEvent {
  std::string name;
  double time = 0.0;  // seconds into the clip
};

struct AnimatorState {
  std::string name;
  std::string clip;
  double length = 1.0;  // seconds, > 0
  bool loop = false;
  float speed = 1.f;
  std::vector<AnimationEvent> events;  // by time
};

enum class ConditionMode { Equals, NotEqual, Greater, Less, IsTrue, IsFalse, TriggerSet };

struct AnimatorCondition {
  int parameter = 0;  // index into parameters
  ConditionMode mode = ConditionMode::Equals;
  int value = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  double exitTime = -1.0;  // normalized time of `from` to wait for (see above); < 0: none
  bool canTransitionToSelf = false;
};

class AnimatorController {
 public:
  // Reads controller content; `source` names it in error messages (a file path).
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& content, const std::string& source);
  static std::shared_ptr<const AnimatorController> FromText(const std::string& text, const std::string& source);

  const std::string& source() const { return source_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  // Indexes into transitions() of those leaving `state` (kAnyState: the "Any" ones), in order.
  const std::vector<int>& TransitionsFrom(int state) const {
    return state == AnimatorTransition::kAnyState ? fromAny_ : fromState_[static_cast<std::size_t>(state)];
  }
  // Whether a transition can fire at a loop's moment while `state` plays (an exit time below 1
  // on a looping state, from that state or from "Any").
  bool HasLoopMoments(int state) const { return loopMoments_[static_cast<std::size_t>(state)] != 0; }
  int defaultState() const { return defaultState_; }
  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;

 private:
  std::string source_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorTransition> transitions_;
  // Every animator looks at these every frame: by leaving state, so it reads only its own.
  std::vector<int> fromAny_;
  std::vector<std::vector<int>> fromState_;
  std::vector<char> loopMoments_;  // by state
  int defaultState_ = 0;
};

}  // namespace engine

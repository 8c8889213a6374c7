/*
 * Builds a controller out of JSON: FromText parses the text and hands the result to FromJson,
 * which reads parameters first, then states, then transitions. That order matters, because a
 * transition names its states and parameters and these names are turned into indexes through
 * FindState and FindParameter while reading. A bad entry ends the load with an
 * AnimatorControllerError thrown through Reader, so a caller gets a complete controller or none.
 * Once the entries are in, a last pass groups the transitions by the state they leave and marks
 * the looping states that have an exit moment.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/math/StableSort.h"

namespace engine {

namespace {

using nlohmann::json;

// Typed access to JSON fields, with errors in the form "source: where: problem". The getters
// return the value or a fallback, or throw through Fail, so callers need no error checks of their
// own.
class Reader {
 public:
  explicit Reader(const std::string& source) : source_(source) {}

  [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
    throw AnimatorControllerError(source_ + ": " + where + ": " + problem);
  }

  // The object check comes first so that an entry such as a bare 5 is reported as not being an
  // object, rather than as lacking a field.
  const json& Required(const json& object, const char* field, const std::string& where) const {
    if (!object.is_object()) Fail(where, "must be an object");
    auto it = object.find(field);
    if (it == object.end()) Fail(where, std::string("field '") + field + "' is missing");
    return *it;
  }
  std::string String(const json& object, const char* field, const std::string& where, bool required = true,
                     const std::string& fallback = "") const {
    // Only an absent field gives the fallback; one that is present with the wrong type, null
    // included, still fails. A value that isn't an object also counts as lacking the field, so
    // FromJson reads a required field of each entry before its optional ones.
    if (!required && !object.contains(field)) return fallback;
    const json& v = Required(object, field, where);
    if (!v.is_string()) Fail(where, std::string("field '") + field + "' must be a text");
    return v.get<std::string>();
  }
  double Number(const json& object, const char* field, const std::string& where, bool required, double fallback) const {
    if (!required && !object.contains(field)) return fallback;
    const json& v = Required(object, field, where);
    if (!v.is_number()) Fail(where, std::string("field '") + field + "' must be a number");
    return v.get<double>();
  }
  int Integer(const json& object, const char* field, const std::string& where, int fallback) const {
    if (!object.contains(field)) return fallback;
    const json& v = object.at(field);
    // Judged by how the number is written in JSON: 2 passes, 2.0 is a floating-point value and
    // fails.
    if (!v.is_number_integer()) Fail(where, std::string("field '") + field + "' must be a whole number");
    return v.get<int>();
  }
  bool Bool(const json& object, const char* field, const std::string& where, bool fallback) const {
    if (!object.contains(field)) return fallback;
    const json& v = object.at(field);
    if (!v.is_boolean()) Fail(where, std::string("field '") + field + "' must be true or false");
    return v.get<bool>();
  }
  const json& List(const json& object, const char* field, const std::string& where) const {
    // The method returns a reference, so an absent list needs an object that outlives the call.
    // Otherwise the reference points into the caller's JSON, which must stay alive while the list
    // is walked.
    static const json empty = json::array();
    if (!object.contains(field)) return empty;
    const json& v = object.at(field);
    if (!v.is_array()) Fail(where, std::string("field '") + field + "' must be a list");
    return v;
  }

 private:
  // Held by reference, so a Reader must not outlive the string it was made with.
  const std::string& source_;
};

AnimatorParameterType ParameterType(const Reader& r, const std::string& text, const std::string& where) {
  if (text == "int") return AnimatorParameterType::Int;
  if (text == "bool") return AnimatorParameterType::Bool;
  if (text == "trigger") return AnimatorParameterType::Trigger;
  // Fail never returns, which is why no return value follows it here or at the end of Mode.
  r.Fail(where, "field 'type' must be \"int\", \"bool\" or \"trigger\", not \"" + text + "\"");
}

// Finds the mode by name first and checks the type second, so the two mistakes get different
// messages: "greater" on a bool parameter does not fit its type, while "bigger" is no mode at all.
ConditionMode Mode(const Reader& r, const std::string& text, AnimatorParameterType type, const std::string& where) {
  using T = AnimatorParameterType;
  struct Entry {
    const char* name;
    ConditionMode mode;
    T type;
  };
  static const Entry entries[] = {
      {"equals", ConditionMode::Equals, T::Int},     {"notEqual", ConditionMode::NotEqual, T::Int},
      {"greater", ConditionMode::Greater, T::Int},   {"less", ConditionMode::Less, T::Int},
      {"true", ConditionMode::IsTrue, T::Bool},      {"false", ConditionMode::IsFalse, T::Bool},
      {"set", ConditionMode::TriggerSet, T::Trigger}};
  for (const Entry& e : entries)
    if (text == e.name) {
      if (e.type != type) r.Fail(where, "field 'mode' \"" + text + "\" does not fit the parameter's type");
      return e.mode;
    }
  r.Fail(where, "field 'mode' \"" + text + "\" is not a condition mode");
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::FromText(const std::string& text,
                                                                       const std::string& source) {
  json content;
  try {
    content = json::parse(text);
  } catch (const json::parse_error& e) {
    throw AnimatorControllerError(source + ": not valid JSON: " + e.what());
  }
  // FromJson copies what it needs, so the parsed JSON can go away when this returns.
  return FromJson(content, source);
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& content, const std::string& source) {
  Reader r(source);
  if (!content.is_object()) r.Fail("controller", "must be an object");
  auto c = std::make_shared<AnimatorController>();
  c->source_ = source;

  const json& params = r.List(content, "parameters", "controller");
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::string where = "parameter " + std::to_string(i);
    AnimatorParameter p;
    p.name = r.String(params[i], "name", where);
    const std::string named = "parameter '" + p.name + "'";
    // The new parameter is not in the list yet, so a match can only be an earlier one of the same
    // name.
    if (c->FindParameter(p.name) >= 0) r.Fail(named, "is declared twice");
    p.type = ParameterType(r, r.String(params[i], "type", named), named);
    // A default is read for int and bool only; one given for a trigger is ignored.
    if (p.type == AnimatorParameterType::Int) p.defaultInt = r.Integer(params[i], "default", named, 0);
    if (p.type == AnimatorParameterType::Bool) p.defaultBool = r.Bool(params[i], "default", named, false);
    c->parameters_.push_back(std::move(p));
  }

  const json& states = r.List(content, "states", "controller");
  if (states.empty()) r.Fail("controller", "field 'states' must list at least one state");
  for (std::size_t i = 0; i < states.size(); ++i) {
    AnimatorState s;
    s.name = r.String(states[i], "name", "state " + std::to_string(i));
    const std::string where = "state '" + s.name + "'";
    if (c->FindState(s.name) >= 0) r.Fail(where, "is declared twice");
    // Without a "clip" field the state's own name serves as the clip name.
    s.clip = r.String(states[i], "clip", where, false, s.name);
    s.length = r.Number(states[i], "length", where, true, 0.0);
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(s.length > 0.0)) r.Fail(where, "field 'length' must be a positive number of seconds");
    s.loop = r.Bool(states[i], "loop", where, false);
    s.speed = static_cast<float>(r.Number(states[i], "speed", where, false, 1.0));
    if (s.speed < 0.f) r.Fail(where, "field 'speed' must not be negative");
    const json& events = r.List(states[i], "events", where);
    for (std::size_t k = 0; k < events.size(); ++k) {
      const std::string at = where + " event " + std::to_string(k);
      AnimationEvent e;
      e.name = r.String(events[k], "name", at);
      e.time = r.Number(events[k], "time", at, true, 0.0);
      // Both ends are allowed: with a length of 1.5 an event at 1.5 passes and one at 1.6 fails.
      if (e.time < 0.0 || e.time > s.length) r.Fail(at, "field 'time' must lie within the clip (0 to its length)");
      s.events.push_back(std::move(e));
    }
    // Content may list events in any order, but AnimatorState promises them by time. The
    // comparison looks at the time alone, so the order of events at the same time rests on the
    // sort being stable.
    StableSort(s.events.begin(), s.events.end(),
               [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    c->states_.push_back(std::move(s));
  }

  // When the field is absent the index stays 0, the first state listed, which exists because an
  // empty list was refused above.
  if (content.contains("defaultState")) {
    const std::string name = r.String(content, "defaultState", "controller");
    c->defaultState_ = c->FindState(name);
    if (c->defaultState_ < 0) r.Fail("controller", "field 'defaultState' names no state: \"" + name + "\"");
  }

  const json& transitions = r.List(content, "transitions", "controller");
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const std::string where = "transition " + std::to_string(i);
    AnimatorTransition t;
    const std::string from = r.String(transitions[i], "from", where);
    // "Any" leaves t.from at kAnyState, which is -1, the same value FindState returns for an
    // unknown name. The check below keeps a misspelt state from turning into an "Any" transition.
    if (from != "Any") {
      t.from = c->FindState(from);
      if (t.from < 0) r.Fail(where, "field 'from' names no state: \"" + from + "\"");
    }
    const std::string to = r.String(transitions[i], "to", where);
    t.to = c->FindState(to);
    if (t.to < 0) r.Fail(where, "field 'to' names no state: \"" + to + "\"");
    t.exitTime = r.Number(transitions[i], "exitTime", where, false, -1.0);
    t.canTransitionToSelf = r.Bool(transitions[i], "canTransitionToSelf", where, false);
    const json& conditions = r.List(transitions[i], "conditions", where);
    for (std::size_t k = 0; k < conditions.size(); ++k) {
      const std::string at = where + " condition " + std::to_string(k);
      AnimatorCondition cond;
      const std::string param = r.String(conditions[k], "parameter", at);
      cond.parameter = c->FindParameter(param);
      if (cond.parameter < 0) r.Fail(at, "field 'parameter' names no parameter: \"" + param + "\"");
      const auto type = c->parameters_[static_cast<std::size_t>(cond.parameter)].type;
      // Triggers have a single mode, so their conditions may leave it out; int and bool conditions
      // must name one.
      const std::string fallbackMode = type == AnimatorParameterType::Trigger ? "set" : "";
      cond.mode = Mode(r, r.String(conditions[k], "mode", at, fallbackMode.empty(), fallbackMode), type, at);
      if (type == AnimatorParameterType::Int) {
        // Integer would quietly fall back to 0 here, and the condition would then compare with a
        // number nobody wrote.
        if (!conditions[k].contains("value")) r.Fail(at, "field 'value' is missing");
        cond.value = r.Integer(conditions[k], "value", at, 0);
      }
      t.conditions.push_back(cond);
    }
    // Without either, it would fire every frame: an "Any" one forever, a state's one at once.
    if (t.conditions.empty() && (t.from == AnimatorTransition::kAnyState || t.exitTime < 0.0))
      r.Fail(where, t.from == AnimatorTransition::kAnyState ? "a transition from \"Any\" needs a condition"
                                                            : "needs a condition or an 'exitTime'");
    c->transitions_.push_back(std::move(t));
  }
  // One list per state, even if it stays empty, since TransitionsFrom indexes without a range
  // check. Walking the transitions in order keeps each list in content order: Any to 1, 0 to 1,
  // Any to 2 gives fromAny_ {0, 2} and fromState_[0] {1}.
  c->fromState_.resize(c->states_.size());
  for (std::size_t i = 0; i < c->transitions_.size(); ++i) {
    const int from = c->transitions_[i].from;
    (from == AnimatorTransition::kAnyState ? c->fromAny_ : c->fromState_[static_cast<std::size_t>(from)])
        .push_back(static_cast<int>(i));
  }
  c->loopMoments_.assign(c->states_.size(), 0);
  // An exit time of 0 or 0.5 is a moment of every loop; 1 is a point to have passed, and -1 means
  // there is none.
  const auto momentOfALoop = [](const AnimatorTransition& t) { return t.exitTime >= 0.0 && t.exitTime < 1.0; };
  for (std::size_t s = 0; s < c->states_.size(); ++s) {
    // One-shot states keep 0, because for them an exit time below 1 is a point to pass and not a
    // repeating moment.
    if (!c->states_[s].loop) continue;
    for (const std::vector<int>* list : {&c->fromAny_, &c->fromState_[s]})
      for (const int i : *list)
        if (momentOfALoop(c->transitions_[static_cast<std::size_t>(i)])) c->loopMoments_[s] = 1;
  }
  return c;
}

// Compares names exactly and returns -1 when none matches. During loading it sees only the states
// added so far, which is how FromJson detects duplicates.
int AnimatorController::FindState(const std::string& name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine

/*
 * Renders event parameters as text for log lines, choosing the form by the type the variant holds.
 */
#include "analytics/CustomEventArgs.h"

#include "runtime/util/Format.h"

std::string ToText(const EventArgValue& value) {
  // One overload per alternative of EventArgValue; std::visit does not compile if a newly added
  // type matches none of them.
  struct Text {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return KV::DoubleToText(d); }
    std::string operator()(bool b) const { return KV::BoolToText(b); }
    std::string operator()(const ObjItem&) const { return "ObjItem"; }
  };
  return std::visit(Text{}, value);
}

std::string CustomEventArgs::ToString() const {
  return KV::Format("EventArg: Key = {0}   Value = {1}", m_evtKey, ToText(m_evtValue));
}

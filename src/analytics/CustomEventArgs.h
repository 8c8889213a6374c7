#pragma once
// One named parameter of an analytics event. The value is text, a number, a flag or a bag item
// record, or absent.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "save/records/ObjItem.h"

using EventArgValue = std::variant<std::monostate, std::string, std::int64_t, double, bool, ObjItem>;

// The value's text form: "" when absent, "True"/"False", numbers in their shortest form, and a
// record by its class name.
std::string ToText(const EventArgValue& value);

class CustomEventArgs {
 public:
  std::string m_evtKey;
  EventArgValue m_evtValue;

  CustomEventArgs() = default;
  CustomEventArgs(std::string key, EventArgValue value) : m_evtKey(std::move(key)), m_evtValue(std::move(value)) {}
  CustomEventArgs(std::string key, const char* value) : m_evtKey(std::move(key)), m_evtValue(std::string(value)) {}
  template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
  CustomEventArgs(std::string key, I value) : m_evtKey(std::move(key)), m_evtValue(static_cast<std::int64_t>(value)) {}

  // "EventArg: Key = {0}   Value = {1}".
  std::string ToString() const;
};

// A parameter list that may be absent (nullopt), which is not the same as an empty one.
using EventArgs = std::optional<std::vector<CustomEventArgs>>;

#pragma once
// The failures EventCenter raises to its callers.
#include <stdexcept>

// A callback whose payload differs from the chain already registered under the key.
class EventCenterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A dispatch stopped by a failure; the message is the full text of that first failure.
class EventDispatchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

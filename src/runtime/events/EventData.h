#pragma once
// A key and a listener as one value, for callers that keep their registrations in a list.
#include <utility>

#include "runtime/events/EEventType.h"
#include "runtime/events/EventHandle.h"

class EventData {
 public:
  EventData(int key, EventHandle handle) : m_key(key), m_handle(std::move(handle)) {}
  EventData(EEventType key, EventHandle handle) : m_key(static_cast<int>(key)), m_handle(std::move(handle)) {}

  int m_key = 0;
  EventHandle m_handle;
};

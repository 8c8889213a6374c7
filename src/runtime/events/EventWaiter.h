#pragma once
// One wait for an EventManager event, with a time-out in game seconds (0 or less: no limit).
// The routine of EventManager::WaitEvent fills it in; the caller reads m_state and m_event.
#include <utility>

#include "runtime/events/EEventType.h"
#include "runtime/events/EEventWaiterState.h"
#include "runtime/events/IEvent.h"

class EventWaiter {
 public:
  static constexpr float m_defaultWaitTime = 10.0f;

  explicit EventWaiter(int eventKey) : m_eventKey(eventKey) {}
  explicit EventWaiter(EEventType eventKey) : m_eventKey(static_cast<int>(eventKey)) {}
  EventWaiter(int eventKey, float waitTime) : m_eventKey(eventKey), m_waitTime(waitTime) {}
  EventWaiter(EEventType eventKey, float waitTime) : m_eventKey(static_cast<int>(eventKey)), m_waitTime(waitTime) {}

  int m_eventKey = 0;
  float m_waitTime = m_defaultWaitTime;
  IEventPtr m_event;
  EEventWaiterState m_state = EEventWaiterState::Waiting;
};

using EventWaiterPtr = std::shared_ptr<EventWaiter>;

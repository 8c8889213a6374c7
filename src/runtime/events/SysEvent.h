/*
 * Keeps its key as the enum and casts it to int in GetKey, so there is no constructor for a bare
 * integer. The two parameters are passed together or both stay empty.
 */
#pragma once
// A system event keyed by its EEventType alone.
#include <any>
#include <utility>

#include "runtime/events/EEventType.h"
#include "runtime/events/IEvent.h"

class SysEvent : public IEvent {
 public:
  explicit SysEvent(EEventType eventType) : m_eventType(eventType) {}
  SysEvent(EEventType eventType, std::any param1, std::any param2)
      : m_eventType(eventType), m_param1(std::move(param1)), m_param2(std::move(param2)) {}

  int GetKey() const override { return static_cast<int>(m_eventType); }
  const std::any& GetParam1() const override { return m_param1; }
  const std::any& GetParam2() const override { return m_param2; }

  EEventType m_eventType;
  std::any m_param1;
  std::any m_param2;
};

/*
 * Holds an integer key and two std::any values behind the IEvent getters. Enum keys are cast to
 * int in the constructors, so both key forms end in one field; a parameter that is not given stays
 * empty.
 */
#pragma once
// The event the game raises: a key (int or EEventType) and up to two parameters.
#include <any>
#include <utility>

#include "runtime/events/EEventType.h"
#include "runtime/events/IEvent.h"

class GameEvent : public IEvent {
 public:
  explicit GameEvent(int key) : m_key(key) {}
  explicit GameEvent(EEventType key) : m_key(static_cast<int>(key)) {}
  GameEvent(int key, std::any param1) : m_key(key), m_param1(std::move(param1)) {}
  GameEvent(EEventType key, std::any param1) : GameEvent(static_cast<int>(key), std::move(param1)) {}
  GameEvent(int key, std::any param1, std::any param2)
      : m_key(key), m_param1(std::move(param1)), m_param2(std::move(param2)) {}
  GameEvent(EEventType key, std::any param1, std::any param2)
      : GameEvent(static_cast<int>(key), std::move(param1), std::move(param2)) {}

  int GetKey() const override { return m_key; }
  // The reference points into this event and is valid only while the event lives.
  const std::any& GetParam1() const override { return m_param1; }
  const std::any& GetParam2() const override { return m_param2; }

  int m_key = 0;
  std::any m_param1;
  std::any m_param2;
};

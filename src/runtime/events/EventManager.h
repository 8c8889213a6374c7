#pragma once
// Delivers events to listeners by integer key. A listener may be bound to a scene object: once the
// object is destroyed the listener is skipped and dropped, so the panels of an unloaded scene need
// not unregister. A failing listener is logged and the others still run. Events can also be queued
// for the per-frame update, and waited for by a routine with a time-out.
#include <concepts>
#include <deque>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/routine/Routine.h"
#include "runtime/events/EEventType.h"
#include "runtime/events/EventHandle.h"
#include "runtime/events/EventManagerData.h"
#include "runtime/events/EventWaiter.h"
#include "runtime/events/IEvent.h"
#include "runtime/singleton/MonoSingleton.h"

class EventManager : public KV::MonoSingleton<EventManager> {
 public:
  std::string TypeName() const override { return "EventManager"; }

  // Unbound listeners; false (and a warning) when the handle is nothing.
  bool AddListener(EEventType key, EventHandle handle);
  bool AddListener(int key, EventHandle handle);
  // Listeners bound to `gameObj`; they end when it is destroyed.
  bool AddListener(int key, EventHandle handle, engine::GameObject* gameObj);
  bool AddListener(EEventType key, EventHandle handle, engine::GameObject* gameObj);

  // Removes the first registration of `handle` under `key`; false only when the key has no list.
  bool DetachListener(int key, const EventHandle& handle);

  // Delivers at once; true when the key has a listener list (even an empty one).
  bool TriggerEvent(const IEventPtr& evt);
  // Delivers in a later per-frame update; always true.
  bool QueueEvent(IEventPtr evt);
  template <class E>
    requires(std::derived_from<E, IEvent> && !std::is_abstract_v<E>)
  bool TriggerEvent(E evt) {
    return TriggerEvent(IEventPtr(std::make_shared<E>(std::move(evt))));
  }
  template <class E>
    requires(std::derived_from<E, IEvent> && !std::is_abstract_v<E>)
  bool QueueEvent(E evt) {
    return QueueEvent(IEventPtr(std::make_shared<E>(std::move(evt))));
  }

  // A routine that waits for `waiter.m_eventKey`; run it with StartRoutine. It ends Received when
  // the event arrives, OutOfTime when the wait time (game seconds) passed first.
  engine::Routine WaitEvent(EventWaiterPtr waiter);

  void Update() override;
  // Empties the listeners and the queue; the waiters stay. Unlike other services the manager may
  // be created again afterwards.
  void OnDestroy() override;

  bool m_limitQueueProcesing = false;
  float m_queueProcessTime = 0.f;
  std::map<int, std::vector<std::shared_ptr<EventManagerData>>> m_listenerTable;
  std::deque<IEventPtr> m_eventQueue;
  std::map<int, std::vector<EventWaiterPtr>> m_evtWaiterMap;

 private:
  bool Add(int key, EventHandle handle, bool objRelate, engine::GameObject* gameObj, const char* warning);
};

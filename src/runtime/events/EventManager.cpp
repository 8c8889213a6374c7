/*
 * Delivers events to listeners filed under an integer key, either at once through TriggerEvent or
 * later from a queue that Update drains in order. Coroutines can also wait for a key: WaitEvent
 * files a waiter, TriggerEvent stores the event in it, and the coroutine sees it when it next
 * resumes. Queued events go through TriggerEvent too, so both routes reach the same listeners and
 * waiters.
 */
#include "runtime/events/EventManager.h"

#include <algorithm>
#include <exception>

#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "runtime/log/Debugger.h"

namespace {
constexpr const char* kUnboundWarning = "[Kolvi] AddListener failed due to no listener or event key specified.";
constexpr const char* kBoundWarning = "AddListener failed due to no listener or event key specified.";
}  // namespace

// The key's list is made on first use. Nothing checks for duplicates, so a handle added twice is
// called twice per event.
bool EventManager::Add(int key, EventHandle handle, bool objRelate, engine::GameObject* gameObj, const char* warning) {
  if (!handle) {
    KV::Debugger::LogWarning(warning);
    return false;
  }
  m_listenerTable[key].push_back(std::make_shared<EventManagerData>(objRelate, std::move(handle), gameObj));
  return true;
}

bool EventManager::AddListener(EEventType key, EventHandle handle) {
  return Add(static_cast<int>(key), std::move(handle), false, nullptr, kUnboundWarning);
}

bool EventManager::AddListener(int key, EventHandle handle) {
  return Add(key, std::move(handle), false, nullptr, kUnboundWarning);
}

bool EventManager::AddListener(int key, EventHandle handle, engine::GameObject* gameObj) {
  return Add(key, std::move(handle), true, gameObj, kBoundWarning);
}

bool EventManager::AddListener(EEventType key, EventHandle handle, engine::GameObject* gameObj) {
  return Add(static_cast<int>(key), std::move(handle), true, gameObj, kBoundWarning);
}

// True means the key has a list, not that the handle was found. One call removes one entry, the
// earliest match, and the list stays in the table even when it becomes empty.
bool EventManager::DetachListener(int key, const EventHandle& handle) {
  auto it = m_listenerTable.find(key);
  if (it == m_listenerTable.end()) return false;
  auto& list = it->second;
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& data) { return data->m_handle == handle; });
  if (found != list.end()) list.erase(found);
  return true;
}

// The result tells whether the key has a listener list; waiters alone leave it false.
bool EventManager::TriggerEvent(const IEventPtr& evt) {
  if (!evt) return false;
  const int key = evt->GetKey();
  bool result = false;

  if (auto it = m_listenerTable.find(key); it != m_listenerTable.end()) {
    // Walk a copy: listeners added or removed while this event is delivered wait for the next one.
    const std::vector<std::shared_ptr<EventManagerData>> listeners = it->second;
    for (const auto& data : listeners) {
      if (!data->m_handle || data->IsBoundToDestroyed()) continue;
      try {
        data->m_handle(*evt);
      } catch (...) {
        // A failure is logged and the loop goes on, so one throwing listener doesn't keep the
        // event from the rest.
        KV::Debugger::LogError("Exception in EventTrigger: {0}", engine::Log::Describe(std::current_exception()));
      }
    }
    // Look the list up again: a listener may have changed the table.
    if (auto live = m_listenerTable.find(key); live != m_listenerTable.end()) {
      // Entries tied to a destroyed object are dropped only now, after delivery, and are matched
      // by pointer because positions may have shifted meanwhile.
      for (const auto& data : listeners) {
        if (!data->IsBoundToDestroyed()) continue;
        auto& list = live->second;
        if (auto pos = std::find(list.begin(), list.end(), data); pos != list.end()) list.erase(pos);
      }
    }
    result = true;
  }

  if (auto it = m_evtWaiterMap.find(key); it != m_evtWaiterMap.end()) {
    // The waiters are taken out of the map before they are filled, so each filing is served by one
    // event at most.
    const std::vector<EventWaiterPtr> waiters = std::move(it->second);
    m_evtWaiterMap.erase(it);
    for (const auto& waiter : waiters)
      if (waiter) waiter->m_event = evt;
  }
  return result;
}

bool EventManager::QueueEvent(IEventPtr evt) {
  // Nothing to deliver later; the call still succeeds as queuing always does.
  if (evt) m_eventQueue.push_back(std::move(evt));
  return true;
}

// Events that listeners queue during this loop are delivered in the same call, unless the limit
// stops it first.
void EventManager::Update() {
  float elapsed = 0.f;
  while (!m_eventQueue.empty()) {
    // The budget is charged one frame delta per event. With a limit of 0.02 and a delta of 0.016,
    // the sum runs 0, 0.016, 0.032, so two events go out and the others stay queued.
    if (m_limitQueueProcesing && elapsed > m_queueProcessTime) break;
    // The event leaves the queue before delivery, so a listener may queue more without disturbing
    // it.
    IEventPtr evt = std::move(m_eventQueue.front());
    m_eventQueue.pop_front();
    TriggerEvent(evt);
    if (m_limitQueueProcesing) elapsed += engine::Time::deltaTime();
  }
}

engine::Routine EventManager::WaitEvent(EventWaiterPtr waiter) {
  if (!waiter) co_return;
  m_evtWaiterMap[waiter->m_eventKey].push_back(waiter);
  const float limit = waiter->m_waitTime;
  const double start = engine::Time::time();
  while (true) {
    // Checked before the time limit, so an event that arrives in the same frame as the timeout
    // still counts as received.
    if (waiter->m_event) {
      waiter->m_state = EEventWaiterState::Received;
      co_return;
    }
    // A wait time of zero or less means no limit.
    if (waiter->m_waitTime > 0.f && engine::Time::time() - start > limit) {
      waiter->m_state = EEventWaiterState::OutOfTime;
      co_return;
    }
    co_await engine::NextFrame();
  }
}

// Events still queued are dropped without being delivered.
void EventManager::OnDestroy() {
  m_listenerTable.clear();
  m_eventQueue.clear();
}

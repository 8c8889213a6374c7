#pragma once
// One listener registration of EventManager; bound ones end with their scene object.
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "runtime/events/EventHandle.h"

class EventManagerData {
 public:
  EventManagerData() = default;
  EventManagerData(bool objRelate, EventHandle handle, engine::GameObject* gameObj)
      : m_objRelate(objRelate), m_handle(std::move(handle)), m_gameObj(gameObj) {}

  // A bound registration whose object was destroyed (or never given) is dead.
  bool IsBoundToDestroyed() const { return m_objRelate && !m_gameObj; }

  bool m_objRelate = false;
  EventHandle m_handle;
  engine::Ref<engine::GameObject> m_gameObj;
};

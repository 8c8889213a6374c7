/*
 * Creates the fallback parent node on first request, and again once it was destroyed.
 */
#include "runtime/pool/PoolMgr.h"

engine::Transform* PoolMgr::AllParent() {
  if (!m_allParent) {
    engine::GameObject* go = engine::GameObject::Create("AllRubbishParent", &transform());
    m_allParent = engine::Ref<engine::Transform>(&go->transform());
  }
  return m_allParent.get();
}

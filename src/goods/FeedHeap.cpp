/*
 * Keeps the layers in eating order and uses each object's active flag as the only record of what
 * is eaten.
 */
#include "goods/FeedHeap.h"

void FeedHeap::Init() { m_objList = {m_topObj, m_middleObj, m_downObj}; }

void FeedHeap::SetReduce(bool& isAllHide) {
  for (const auto& layer : m_objList) {
    engine::GameObject* obj = layer.get();
    // Unset layers are passed over here, though GetHeapCount still counts them.
    if (!obj || !obj->activeSelf()) continue;
    obj->SetActive(false);
    isAllHide = false;
    return;
  }
  isAllHide = true;
}

void FeedHeap::SetReset() {
  for (const auto& layer : m_objList)
    if (engine::GameObject* obj = layer.get()) obj->SetActive(true);
}

void FeedHeap::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_topObj", m_topObj);
  engine::Field(v, "m_middleObj", m_middleObj);
  engine::Field(v, "m_downObj", m_downObj);
}

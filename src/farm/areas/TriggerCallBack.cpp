#include "farm/areas/TriggerCallBack.h"

// Each handler is copied before it runs: a handler may install its successor.

void TriggerCallBack::OnTriggerEnter(engine::Collider& other) {
  if (TriggerFn handler = m_onTriggerEnter) handler(other);
}

void TriggerCallBack::OnTriggerExit(engine::Collider& other) {
  if (TriggerFn handler = m_onTriggerExit) handler(other);
}

void TriggerCallBack::OnTriggerStay(engine::Collider& other) {
  if (TriggerFn handler = m_onTriggerStay) handler(other);
}

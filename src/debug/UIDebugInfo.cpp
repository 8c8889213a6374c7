/*
 * Opens or closes on one event and, while visible, writes total frames divided by total seconds
 * into a label on every update.
 */
#include "debug/UIDebugInfo.h"

#include <any>

#include "platform/loop/Time.h"
#include "runtime/events/EventHandle.h"
#include "runtime/events/EventManager.h"
#include "runtime/util/Format.h"

bool UIDebugInfo::ToggleInfo(IEvent& evt) {
  // The pointer form of any_cast gives null instead of throwing when the parameter holds another
  // type, so such an event hides the panel.
  const bool* show = std::any_cast<bool>(&evt.GetParam1());
  if (show && *show) {
    Show(evt);
  } else {
    Hide(evt);
  }
  return true;
}

void UIDebugInfo::Start() {
  // Bound to this object: the event service outlives the UI scene.
  if (EventManager* events = EventManager::Instance())
    events->AddListener(EEventType::Debug_Info, EventHandle(this, &UIDebugInfo::ToggleInfo), &gameObject());
}

void UIDebugInfo::Update() {
  const engine::GameObject* root = m_uiRoot.get();
  if (!root || !root->activeInHierarchy()) return;
  const double seconds = engine::Time::realtimeSinceStartup();
  // No rate before any time has passed.
  if (seconds <= 0.0) return;
  // 1800 frames after 60 seconds give 30. The division is done in double and only the result is
  // narrowed.
  m_fps = static_cast<float>(static_cast<double>(engine::Time::frameCount()) / seconds);
  if (engine::Text* text = m_fpsTxt.get()) text->setText(KV::ToText(m_fps));
}

void UIDebugInfo::reflect(engine::FieldVisitor& v) {
  UIBasePanel::reflect(v);
  engine::Field(v, "m_fpsTxt", m_fpsTxt);
}

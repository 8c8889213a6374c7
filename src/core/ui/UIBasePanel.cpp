/*
 * Funnels the public show and hide calls into DoShow and DoHide, which switch the root and then
 * call the derived panel's hook. ShowOn and HideOn subscribe the listener overloads, so an event
 * takes the same path and brings its IEvent along, while a direct call passes null.
 */
#include "core/ui/UIBasePanel.h"

#include "runtime/events/EventHandle.h"
#include "runtime/events/EventManager.h"
#include "runtime/log/Debugger.h"

bool UIBasePanel::Show(IEvent& evt) { return DoShow(&evt); }

bool UIBasePanel::Hide(IEvent& evt) { return DoHide(&evt); }

bool UIBasePanel::Show() { return DoShow(nullptr); }

bool UIBasePanel::Hide() { return DoHide(nullptr); }

bool UIBasePanel::IsShow() const {
  const engine::GameObject* root = m_uiRoot.get();
  return root && root->activeSelf();
}

bool UIBasePanel::DoShow(IEvent* evt) {
  if (engine::GameObject* root = m_uiRoot.get()) {
    root->SetActive(true);
  } else {
    // A panel without a root still reaches its hook and reports true.
    KV::Debugger::LogWarning(kShowNoRootWarning);
  }
  // Runs after the switch; showing an already shown panel calls it again.
  OnShowed(evt);
  return true;
}

bool UIBasePanel::DoHide(IEvent* evt) {
  if (engine::GameObject* root = m_uiRoot.get()) {
    root->SetActive(false);
  } else {
    KV::Debugger::LogWarning(kHideNoRootWarning);
  }
  OnHided(evt);
  return true;
}

void UIBasePanel::ShowOn(EEventType key) {
  // Show is overloaded, so the typed pointer picks the version that takes an event.
  bool (UIBasePanel::*show)(IEvent&) = &UIBasePanel::Show;
  if (EventManager* events = EventManager::Instance()) events->AddListener(key, EventHandle(this, show), &gameObject());
}

void UIBasePanel::HideOn(EEventType key) {
  // The listener shape, not the event-less overload.
  bool (UIBasePanel::*hide)(IEvent&) = &UIBasePanel::Hide;
  if (EventManager* events = EventManager::Instance()) events->AddListener(key, EventHandle(this, hide), &gameObject());
}

void UIBasePanel::Awake() {
  // Every state panel starts hidden; the game states show them.
  if (engine::GameObject* root = m_uiRoot.get()) root->SetActive(false);
}

// An override must call this too, or m_uiRoot is not visited.
void UIBasePanel::reflect(engine::FieldVisitor& v) { engine::Field(v, "m_uiRoot", m_uiRoot); }

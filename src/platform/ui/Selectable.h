#pragma once
// Base of the widgets the pointer works: buttons, toggles, sliders. A widget is pressed through a
// Graphic on its object or below it; the event system hands it the pointer. It reacts only while
// interactable and enabled on an active object, yet it still catches the pointer when it does not
// react (a greyed-out button is not a hole in the UI).
#include "platform/math/Math.h"
#include "platform/object/Component.h"

namespace engine {

class EventSystem;

class Selectable : public Component {
 public:
  bool interactable() const { return m_interactable; }
  void setInteractable(bool v) { m_interactable = v; }
  bool IsInteractable() const { return m_interactable && isActiveAndEnabled(); }
  // A pointer went down on it and has not come up yet.
  bool isPressed() const { return pressed_; }

  // Pointer notifications from the event system (screen pixels).
  virtual void OnPointerDown(Vec2 screen) {}
  virtual void OnDrag(Vec2 screen) {}
  virtual void OnPointerUp(Vec2 screen) {}
  // Up over the same widget it went down on.
  virtual void OnPointerClick(Vec2 screen) {}

  void reflect(FieldVisitor& v) override { Field(v, "m_interactable", m_interactable); }

 protected:
  // The screen point in this widget's local space (through its canvas's camera).
  bool ScreenToLocal(Vec2 screen, Vec2& local);

 private:
  friend class EventSystem;
  bool m_interactable = true;
  bool pressed_ = false;
};

}  // namespace engine

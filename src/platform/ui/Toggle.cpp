/*
 * Flips a stored state on click and enables the graphic to match, before the handlers hear of it.
 */
#include "platform/ui/Toggle.h"

namespace engine {

void Toggle::setIsOn(bool value) {
  if (value == m_isOn) return;
  SetIsOnWithoutNotify(value);
  onValueChanged_.Invoke(m_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  // Must be set before ShowGraphic, which reads it.
  m_isOn = value;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = m_graphic.get()) g->setEnabled(m_isOn);
}

void Toggle::OnPointerClick(Vec2) {
  if (IsInteractable()) setIsOn(!m_isOn);
}

void Toggle::reflect(FieldVisitor& v) {
  Selectable::reflect(v);
  Field(v, "m_isOn", m_isOn);
  Field(v, "m_graphic", m_graphic);
}

}  // namespace engine

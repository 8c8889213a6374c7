/*
 * Keeps a number inside a range and mirrors it in the fill image. Pointer input becomes a fraction
 * along the rectangle, then a value through setNormalizedValue and setValue, which constrains it,
 * updates the fill and last runs the handlers.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/ui/UIRect.h"

namespace engine {

float Slider::Constrain(float v) const {
  // The bounds may be given in reverse, but std::clamp requires lo <= hi.
  const float lo = std::min(m_minValue, m_maxValue), hi = std::max(m_minValue, m_maxValue);
  // std::clamp would let NaN through, and NaN equals nothing, so setValue would notify on every
  // call.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return m_wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
  m_value = Constrain(v);
  ShowFill();
}

void Slider::ShowFill() {
  if (Image* fill = m_fillImage.get()) fill->setFillAmount(normalizedValue());
}

void Slider::setValue(float v) {
  const float next = Constrain(v);
  if (next == m_value) return;
  // Stored before the handlers run, so a handler that reads value() gets the new one.
  m_value = next;
  ShowFill();
  onValueChanged_.Invoke(m_value);
}

void Slider::setRange(float minValue, float maxValue) {
  m_minValue = minValue;
  m_maxValue = maxValue;
  setValue(m_value);
  ShowFill();  // the same value may sit elsewhere in the new range
}

void Slider::setWholeNumbers(bool v) {
  m_wholeNumbers = v;
  setValue(m_value);
}

float Slider::normalizedValue() const {
  const float span = m_maxValue - m_minValue;
  // Reversed bounds work too: for 10 to 0, a value of 8 gives (8 - 10) / -10 = 0.2.
  return span == 0.f ? 0.f : (m_value - m_minValue) / span;
}

void Slider::setNormalizedValue(float t) { setValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(t, 0.f, 1.f)); }

void Slider::SetFromPointer(Vec2 screen) {
  if (!IsInteractable()) return;
  Vec2 local;
  const UIRect* rect = gameObject().GetComponent<UIRect>();
  if (!rect || !ScreenToLocal(screen, local)) return;
  const Rect r = rect->rect();
  const bool horizontal = m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft;
  const float length = horizontal ? r.width : r.height;
  if (length <= 0.f) return;
  float t = horizontal ? (local.x - r.x) / length : (local.y - r.y) / length;
  // For RightToLeft, a pointer 30 into a width of 120 gives 0.25, which becomes 0.75.
  if (m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom) t = 1.f - t;
  setNormalizedValue(t);
}

void Slider::reflect(FieldVisitor& v) {
  Selectable::reflect(v);
  Field(v, "m_minValue", m_minValue);
  Field(v, "m_maxValue", m_maxValue);
  Field(v, "m_wholeNumbers", m_wholeNumbers);
  Field(v, "m_value", m_value);
  Field(v, "m_direction", m_direction);
  Field(v, "m_fillImage", m_fillImage);
}

}  // namespace engine

#pragma once
// A value between minValue and maxValue (whole numbers only when wholeNumbers). Pressing or
// dragging on it sets the value from where the pointer is along its rectangle, in its direction.
// The change handlers run when the value changes. The optional fill image (a Filled Image) shows
// the normalized value as its fill amount, so a renderer draws the bar as far as the value goes.
#include <string>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
  static const std::vector<std::string>& Get() {
    static const std::vector<std::string> names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    return names;
  }
};

class Slider : public Selectable {
 public:
  float value() const { return m_value; }
  // Clamped to the range (and rounded for whole numbers); runs the handlers when it changes.
  void setValue(float v);
  void SetValueWithoutNotify(float v);
  float minValue() const { return m_minValue; }
  float maxValue() const { return m_maxValue; }
  void setRange(float minValue, float maxValue);
  bool wholeNumbers() const { return m_wholeNumbers; }
  void setWholeNumbers(bool v);
  // The value as 0..1 of the range (0 for an empty range).
  float normalizedValue() const;
  void setNormalizedValue(float t);
  SliderDirection direction() const { return m_direction; }
  void setDirection(SliderDirection d) { m_direction = d; }
  UIEvent<float>& onValueChanged() { return onValueChanged_; }
  Image* fillImage() const { return m_fillImage.get(); }
  void setFillImage(Image* image) {
    m_fillImage = image;
    ShowFill();
  }

  void OnPointerDown(Vec2 screen) override { SetFromPointer(screen); }
  void OnDrag(Vec2 screen) override { SetFromPointer(screen); }
  void Awake() override { SetValueWithoutNotify(m_value); }
  void reflect(FieldVisitor& v) override;

 private:
  float Constrain(float v) const;
  void SetFromPointer(Vec2 screen);
  void ShowFill();

  float m_minValue = 0.f;
  float m_maxValue = 1.f;
  bool m_wholeNumbers = false;
  float m_value = 0.f;
  SliderDirection m_direction = SliderDirection::LeftToRight;
  Ref<Image> m_fillImage;
  UIEvent<float> onValueChanged_;
};

}  // namespace engine

#pragma once
// A switch: a click flips isOn; its change handlers get the new state. The optional graphic (a
// check mark) is shown exactly while it is on.
#include "platform/object/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable {
 public:
  bool isOn() const { return m_isOn; }
  // Runs the change handlers when the state changes.
  void setIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  UIEvent<bool>& onValueChanged() { return onValueChanged_; }
  Graphic* graphic() const { return m_graphic.get(); }
  void setGraphic(Graphic* g) {
    m_graphic = g;
    ShowGraphic();
  }

  void OnPointerClick(Vec2 screen) override;
  void Awake() override { ShowGraphic(); }
  void reflect(FieldVisitor& v) override;

 private:
  void ShowGraphic();

  bool m_isOn = true;
  Ref<Graphic> m_graphic;
  UIEvent<bool> onValueChanged_;
};

}  // namespace engine

#pragma once
// Widget handlers that call a component's operation for as long as that component lives. A
// widget may outlive the component that listens to it (both go with the UI scene, in either
// order); a handler whose component is gone then does nothing instead of calling a dead object.
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace UIBind {

template <class Owner>
void Click(engine::Button* button, Owner* owner, void (Owner::*operation)()) {
  if (!button || !owner) return;
  button->onClick().AddListener([self = engine::Ref<Owner>(owner), operation] {
    if (Owner* o = self.get()) (o->*operation)();
  });
}

template <class Owner>
void Changed(engine::Toggle* toggle, Owner* owner, void (Owner::*operation)(bool)) {
  if (!toggle || !owner) return;
  toggle->onValueChanged().AddListener([self = engine::Ref<Owner>(owner), operation](bool isOn) {
    if (Owner* o = self.get()) (o->*operation)(isOn);
  });
}

}  // namespace UIBind

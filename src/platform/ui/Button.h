#pragma once
// A button: its click handlers run when a pointer goes down and comes up over it while it is
// interactable.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  UIEvent<>& onClick() { return onClick_; }

  void OnPointerClick(Vec2 screen) override {
    if (IsInteractable()) onClick_.Invoke();
  }

 private:
  UIEvent<> onClick_;
};

}  // namespace engine

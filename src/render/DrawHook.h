#pragma once
// Puts the drawing into the engine's frame at its place (after LateUpdate, before the end-of-frame
// routines and the removal of destroyed objects), so what is drawn is what the frame left.
#include <functional>

#include "platform/loop/World.h"

namespace render {

class DrawHook final : public engine::System {
 public:
  std::function<void()> draw;
  void OnDraw() override {
    if (draw) draw();
  }
};

}  // namespace render

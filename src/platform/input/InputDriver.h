#pragma once
// A pointer for tests and the headless player: it presses, moves and releases through the same
// raw events a person's finger (or mouse) produces, so buttons, the event system and the game's
// joystick see exactly what they would see on a device.
//
// Press/MoveTo/Release queue events for the next frame; Tap and Drag also run the frames.
#include "platform/math/Math.h"

namespace engine {

class InputDriver {
 public:
  enum class Kind { Touch, Mouse };
  explicit InputDriver(Kind kind = Kind::Touch, int fingerId = 0) : kind_(kind), fingerId_(fingerId) {}

  // Puts the pointer down at `position` (screen pixels). Pressing while down only moves it.
  void Press(Vec2 position);
  void MoveTo(Vec2 position);
  // Lifts the pointer where it is; nothing when it is not down.
  void Release();

  // Press, one frame, release, one frame.
  void Tap(Vec2 position);
  // Press at `from` and run a frame; then `frames` frames moving in even steps to `to`;
  // then release at `to` and run a frame. `frames` below 1 counts as 1.
  void Drag(Vec2 from, Vec2 to, int frames);

  bool isDown() const { return down_; }
  Vec2 position() const { return position_; }

 private:
  Kind kind_;
  int fingerId_;
  bool down_ = false;
  Vec2 position_{0.f};
};

}  // namespace engine

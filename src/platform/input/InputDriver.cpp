/*
 * Plays a pointer by queueing raw events in InputSystem, as a finger or as mouse button 0
 * depending on its kind. The down flag and last position let Release lift the pointer where it was
 * last moved.
 */
#include "platform/input/InputDriver.h"

#include <algorithm>

#include "platform/input/InputSystem.h"
#include "platform/loop/World.h"

namespace engine {

void InputDriver::Press(Vec2 position) {
  if (down_) {
    MoveTo(position);
    return;
  }
  auto& input = InputSystem::Get();
  down_ = true;
  position_ = position;
  if (kind_ == Kind::Touch) {
    input.QueueTouchDown(fingerId_, position);
  } else {
    // The move goes first so that the mouse is already at the new place when the button goes down.
    input.QueueMouseMove(position);
    input.QueueMouseButton(0, true);
  }
}

void InputDriver::MoveTo(Vec2 position) {
  auto& input = InputSystem::Get();
  position_ = position;
  if (kind_ == Kind::Touch) {
    // A lifted finger has no touch to move, so only the stored position changes; a mouse moves
    // either way.
    if (down_) input.QueueTouchMove(fingerId_, position);
  } else {
    input.QueueMouseMove(position);
  }
}

void InputDriver::Release() {
  if (!down_) return;
  auto& input = InputSystem::Get();
  down_ = false;
  if (kind_ == Kind::Touch) input.QueueTouchUp(fingerId_, position_);
  else input.QueueMouseButton(0, false);
}

void InputDriver::Tap(Vec2 position) {
  Press(position);
  // This frame lets the game see the press before the release is queued.
  World::Current().Step();
  Release();
  World::Current().Step();
}

void InputDriver::Drag(Vec2 from, Vec2 to, int frames) {
  frames = std::max(frames, 1);
  Press(from);
  World::Current().Step();
  for (int i = 1; i <= frames; ++i) {
    // Each point is computed from the start, so rounding does not build up. From x 0 to 100 in 4
    // frames gives 25, 50, 75 and 100; the last fraction is exactly 1.
    MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    World::Current().Step();
  }
  Release();
  World::Current().Step();
}

}  // namespace engine

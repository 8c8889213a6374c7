/*
 * Offers the current world's sampled pointer and touch state through static calls. It keeps no
 * state itself: each call looks up InputSystem again, so answers follow the current world and
 * change when that system samples its queue.
 */
#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

#include "platform/input/InputSystem.h"

namespace engine {

bool Input::GetMouseButtonDown(int button) { return InputSystem::Get().GetMouseButtonDown(button); }
bool Input::GetMouseButton(int button) { return InputSystem::Get().GetMouseButton(button); }
bool Input::GetMouseButtonUp(int button) { return InputSystem::Get().GetMouseButtonUp(button); }

Vec3 Input::mousePosition() {
  const Vec2 p = InputSystem::Get().mousePosition();
  return {p.x, p.y, 0.f};
}

int Input::touchCount() { return static_cast<int>(InputSystem::Get().touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = InputSystem::Get().touches();
  // The negative test comes first, so the cast only sees values that fit an unsigned index. With
  // no touches, even index 0 throws.
  if (index < 0 || static_cast<std::size_t>(index) >= touches.size())
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " is outside the " +
                            std::to_string(touches.size()) + " touches of this frame");
  return touches[static_cast<std::size_t>(index)];
}

}  // namespace engine

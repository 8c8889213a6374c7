#pragma once
// What the pointer and the fingers did this frame (sampled at the start of the frame).
// Mouse buttons: 0 primary, 1 secondary, 2 middle; on a touch screen the first finger is button 0.
#include "platform/input/Touch.h"
#include "platform/math/Math.h"

namespace engine {

class Input {
 public:
  // Pressed this frame / held (including the frame it was pressed) / released this frame.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels, origin bottom-left; z is 0.
  static Vec3 mousePosition();
  // Fingers on the screen this frame, in the order they touched; an ended finger is still counted
  // in the frame it ended.
  static int touchCount();
  // Throws std::out_of_range for an index outside 0 .. touchCount() - 1.
  static Touch GetTouch(int index);
};

}  // namespace engine

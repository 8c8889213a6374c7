#pragma once
// One finger on the screen during a frame.
#include "platform/math/Math.h"

namespace engine {

enum class TouchPhase {
  Began,       // the finger touched the screen this frame
  Moved,       // it moved since the previous frame
  Stationary,  // it is down and did not move
  Ended,       // it left the screen this frame (still listed in this frame)
  Canceled     // the system took it away (still listed in this frame)
};

struct Touch {
  int fingerId = 0;
  Vec2 position{0.f};       // screen pixels, origin bottom-left
  Vec2 deltaPosition{0.f};  // since the previous frame; zero in the frame it began
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine

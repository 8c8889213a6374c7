#pragma once
// Hands the window's mouse and finger events to the platform's input as raw pointer events, the
// way a phone's screen would: positions in framebuffer pixels with the origin at the bottom-left,
// fingers numbered from 0 in the order they touch (a lifted finger's number is free again).
//
// When the window loses focus the pointer is let go: held mouse buttons come up and fingers are
// cancelled, so no drag stays stuck while the player is elsewhere.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

union SDL_Event;

namespace engine {
class InputSystem;
}

namespace render {

class SdlPointerFeed {
 public:
  // Sizes of the window (event coordinates) and of its framebuffer (the engine's screen pixels).
  void SetSizes(glm::ivec2 window, glm::ivec2 drawable);
  // Queues what the event means for the pointer; other events are left alone. True when used.
  bool Handle(const SDL_Event& event, engine::InputSystem& input);
  // Lets go of every held button and finger.
  void ReleaseAll(engine::InputSystem& input);

  // Window coordinates (origin top-left) to screen pixels (origin bottom-left).
  glm::vec2 ToScreen(float windowX, float windowY) const;
  // Normalized window coordinates (touch events) to screen pixels.
  glm::vec2 NormalizedToScreen(float x, float y) const;

 private:
  int FingerFor(std::int64_t sdlFinger, bool create);
  void FreeFinger(std::int64_t sdlFinger);

  glm::ivec2 window_{1, 1};
  glm::ivec2 drawable_{1, 1};
  std::array<bool, 3> held_{};
  struct Finger {
    std::int64_t sdl;
    int id;
  };
  std::vector<Finger> fingers_;
};

}  // namespace render

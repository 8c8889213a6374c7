/*
 * Translates SDL mouse and finger events into queued engine input, with positions converted to
 * framebuffer pixels. SetSizes must be kept current, since both conversions use the stored sizes.
 * The feed remembers which buttons are down and which fingers touch, so ReleaseAll can end them
 * without waiting for SDL's own up events.
 */
#include "render/input/SdlPointerFeed.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/InputSystem.h"

namespace render {

namespace {

// SDL's buttons to the engine's: 0 primary, 1 secondary, 2 middle.
int EngineButton(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

void SdlPointerFeed::SetSizes(glm::ivec2 window, glm::ivec2 drawable) {
  // At least 1 each way, so a window reported as zero-sized cannot cause a division by zero in
  // ToScreen.
  window_ = glm::max(window, glm::ivec2(1));
  drawable_ = glm::max(drawable, glm::ivec2(1));
}

glm::vec2 SdlPointerFeed::ToScreen(float windowX, float windowY) const {
  // For a 540 by 960 window with a 1080 by 1920 framebuffer the scale is 2, and the point (100,
  // 200) becomes (200, 1520).
  const glm::vec2 scale = glm::vec2(drawable_) / glm::vec2(window_);
  return {windowX * scale.x, static_cast<float>(drawable_.y) - windowY * scale.y};
}

glm::vec2 SdlPointerFeed::NormalizedToScreen(float x, float y) const {
  return {x * static_cast<float>(drawable_.x), (1.f - y) * static_cast<float>(drawable_.y)};
}

// Finds the engine's number for an SDL finger; an unknown one gets a number only if `create` is
// set, otherwise -1.
int SdlPointerFeed::FingerFor(std::int64_t sdlFinger, bool create) {
  for (const Finger& f : fingers_)
    if (f.sdl == sdlFinger) return f.id;
  if (!create) return -1;
  // Takes the lowest free number: with 0 and 2 held, the next finger is 1.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
  fingers_.push_back({sdlFinger, id});
  return id;
}

void SdlPointerFeed::FreeFinger(std::int64_t sdlFinger) {
  std::erase_if(fingers_, [sdlFinger](const Finger& f) { return f.sdl == sdlFinger; });
}

bool SdlPointerFeed::Handle(const SDL_Event& event, engine::InputSystem& input) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // Mouse events SDL makes out of touches are skipped, as the finger events already report
      // them.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      input.QueueMouseMove(ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return false;
      const int button = EngineButton(event.button.button);
      if (button < 0) return false;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // The move goes first, so the pointer is at the click's position when the button changes.
      input.QueueMouseMove(ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      input.QueueMouseButton(button, down);
      held_[static_cast<std::size_t>(button)] = down;
      return true;
    }
    case SDL_FINGERDOWN:
      input.QueueTouchDown(FingerFor(event.tfinger.fingerId, true), NormalizedToScreen(event.tfinger.x, event.tfinger.y));
      return true;
    case SDL_FINGERMOTION: {
      const int id = FingerFor(event.tfinger.fingerId, false);
      // A finger without a number, such as one ReleaseAll cancelled while still touching, is
      // ignored until it goes down again.
      if (id < 0) return false;
      input.QueueTouchMove(id, NormalizedToScreen(event.tfinger.x, event.tfinger.y));
      return true;
    }
    case SDL_FINGERUP: {
      const int id = FingerFor(event.tfinger.fingerId, false);
      if (id < 0) return false;
      input.QueueTouchUp(id, NormalizedToScreen(event.tfinger.x, event.tfinger.y));
      // Freed only after the up is queued, which still needs the number.
      FreeFinger(event.tfinger.fingerId);
      return true;
    }
    default: return false;
  }
}

void SdlPointerFeed::ReleaseAll(engine::InputSystem& input) {
  for (std::size_t b = 0; b < held_.size(); ++b)
    if (held_[b]) {
      input.QueueMouseButton(static_cast<int>(b), false);
      held_[b] = false;
    }
  for (const Finger& f : fingers_) input.QueueTouchCancel(f.id);
  fingers_.clear();
}

}  // namespace render

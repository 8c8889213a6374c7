#pragma once
// The window's life as a phone app's: closing it (or Ctrl-C in the terminal, which SDL turns into
// a quit) is the application quitting, losing its focus is a focus loss, minimising it pauses
// the game until it comes back. The game saves on all of these, as it does on a phone; a focus
// loss also lets go of the pointer, as a phone cancels the touches of an app it leaves.
#include <glm/glm.hpp>

union SDL_Event;

namespace render {

class SdlPointerFeed;

class WindowEvents {
 public:
  explicit WindowEvents(SdlPointerFeed& pointer) : pointer_(pointer) {}

  // Passes one event on to the engine (the application's notifications or the pointer). True when
  // the window's size changed, so the caller sizes the screen anew.
  bool Handle(const SDL_Event& event);
  // The focus loss of the window (also a page being hidden, which the browser says outside SDL's
  // events): the pointer is let go and the game told, once.
  void LoseFocus();
  void GainFocus();
  // While minimised the game is paused and runs no frames.
  bool minimized() const { return minimized_; }

 private:
  SdlPointerFeed& pointer_;
  bool minimized_ = false;
};

}  // namespace render

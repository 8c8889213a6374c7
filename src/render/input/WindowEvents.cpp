/*
 * Sorts SDL events: quit and window changes go to the application, everything else to the pointer
 * feed. Focus and pause notices go out only when the state differs, so a repeated event sends no
 * second one.
 */
#include "render/input/WindowEvents.h"

#include <SDL.h>

#include "platform/input/InputSystem.h"
#include "platform/loop/Application.h"
#include "render/input/SdlPointerFeed.h"

namespace render {

void WindowEvents::LoseFocus() {
  // Comes before the focus check, so the pointer is let go even when the application already
  // counts as unfocused.
  pointer_.ReleaseAll(engine::InputSystem::Get());
  if (engine::Application::isFocused()) engine::Application::SendFocus(false);
}

void WindowEvents::GainFocus() {
  if (!engine::Application::isFocused()) engine::Application::SendFocus(true);
}

bool WindowEvents::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    engine::Application::Quit();
    return false;
  }
  if (event.type != SDL_WINDOWEVENT) {
    pointer_.Handle(event, engine::InputSystem::Get());
    return false;
  }
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: LoseFocus(); return false;
    case SDL_WINDOWEVENT_FOCUS_GAINED: GainFocus(); return false;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!minimized_) {
        minimized_ = true;
        engine::Application::SendPause(true);
      }
      return false;
    // Any of these three ends a pause, but without an earlier minimise, as when the window is
    // first shown, nothing is sent.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      if (minimized_) {
        minimized_ = false;
        engine::Application::SendPause(false);
      }
      return false;
    default: return false;
  }
}

}  // namespace render

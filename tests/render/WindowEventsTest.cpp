// The window's life reaches the game as a phone app's: quit, focus and pause notifications.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/loop/Application.h"
#include "platform/object/GameObject.h"
#include "render/input/SdlPointerFeed.h"
#include "render/input/WindowEvents.h"
#include "support/TestWorld.h"

namespace {

// What a saving component of the game hears.
class Listener : public engine::Component {
 public:
  std::string TypeName() const override { return "Listener"; }
  void OnApplicationFocus(bool focus) override { heard.push_back(focus ? "focus" : "focus lost"); }
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "paused" : "resumed"); }
  void OnApplicationQuit() override { heard.push_back("quit"); }
  std::vector<std::string> heard;
};

class WindowEventsTest : public farmtest::WorldTest {
 protected:
  WindowEventsTest() {
    // The object owns the component and the test keeps a plain pointer to it, so listener can be
    // used for as long as "Saver" lives.
    listener = engine::GameObject::Create("Saver")->AddComponent<Listener>();
    pointer.SetSizes({100, 100}, {100, 100});
  }
  // SDL_Event is a union, so type decides which member gets read. Zeroing it first leaves the
  // other window fields at 0 instead of stray values.
  static SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }

  Listener* listener;
  // Declared before events because members are built in the order of their declaration and events
  // is constructed from pointer. Swapped, events would be handed a feed that does not exist yet.
  render::SdlPointerFeed pointer;
  render::WindowEvents events{pointer};
};

TEST_F(WindowEventsTest, FocusMinimisingAndClosingAreTheApplicationsNotifications) {
  events.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));  // focused already: nothing to say
  events.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  events.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));  // said once
  EXPECT_FALSE(engine::Application::isFocused());
  events.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(events.minimized());
  EXPECT_TRUE(engine::Application::isPaused());
  events.Handle(Window(SDL_WINDOWEVENT_RESTORED));
  events.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(events.minimized());
  // Asked before SDL_QUIT is sent, so the request seen afterwards cannot have come from losing
  // focus or minimising.
  EXPECT_FALSE(world().quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  events.Handle(quit);
  EXPECT_TRUE(world().quitRequested());
  // The whole list is compared, so an extra, missing or reordered notification fails. Seven events
  // went in and five entries come out.
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"focus lost", "paused", "resumed", "focus", "quit"}));
}

TEST_F(WindowEventsTest, LeavingTheWindowLetsGoOfTheStickAndASizeChangeIsReported) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  events.Handle(down);
  Frames(1);
  EXPECT_TRUE(engine::InputSystem::Get().GetMouseButton(0));
  // No button-up event is sent, so the release read after the next frame has to come from the
  // focus loss.
  events.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Frames(1);
  EXPECT_FALSE(engine::InputSystem::Get().GetMouseButton(0));
  // The result of Handle tells its caller about a size change; a mere move gives false.
  EXPECT_TRUE(events.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED)));
  EXPECT_FALSE(events.Handle(Window(SDL_WINDOWEVENT_MOVED)));
}

TEST_F(WindowEventsTest, APageHiddenIsTheFocusLossOnceWithTheBrowsersOwnFocusEvents) {
  // The page says it is hidden outside SDL's events, while a finger is down; SDL's own blur and
  // focus events follow in the next frame's events.
  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.fingerId = 7;
  touch.tfinger.x = touch.tfinger.y = 0.5f;
  events.Handle(touch);
  Frames(1);
  ASSERT_EQ(engine::Input::touchCount(), 1);
  events.LoseFocus();
  events.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Frames(1);
  // The cancelled touch is still listed in this frame, so the count stays 1. Asserting it first
  // keeps GetTouch(0) from reading an empty list.
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Canceled) << "the finger is let go as the page goes";
  events.GainFocus();
  events.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"focus lost", "focus"}));
}

}  // namespace

// The window's mouse and fingers reach the engine's input as a phone's screen would send them.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/InputSystem.h"
#include "render/input/SdlPointerFeed.h"
#include "support/TestWorld.h"

namespace {

using engine::InputSystem;
using engine::TouchPhase;

// Hand-built SDL events go through one shared feed into the engine's input, and the tests read
// back what a game would see there. The fixture sets the feed's sizes before any event, since both
// mouse and finger positions are scaled to the framebuffer and flipped to count from the bottom.
// Input state is read after a frame has been stepped, so each check follows the order send, step,
// look.
class PointerFeedTest : public farmtest::WorldTest {
 protected:
  // A window of 270 x 480 whose framebuffer has twice its pixels (a high-density screen).
  PointerFeedTest() { feed.SetSizes({270, 480}, {540, 960}); }

  SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union: only the member that belongs to the type may be filled, or the fields
    // would overwrite each other.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = which;
    }
    return e;
  }
  SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window from its top left, not as pixels.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  InputSystem& input() { return InputSystem::Get(); }
  void Send(const SDL_Event& e) { feed.Handle(e, input()); }

  render::SdlPointerFeed feed;
};

TEST_F(PointerFeedTest, TheMouseIsTheEnginesPointerInFramebufferPixelsFromTheBottom) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  Frames(1);
  EXPECT_TRUE(input().GetMouseButtonDown(0));
  // Twice the pixels makes (10, 20) into (20, 40) from the top, which is 920 from the bottom.
  EXPECT_EQ(input().mousePosition(), glm::vec2(20.f, 960.f - 40.f));
  Send(Mouse(SDL_MOUSEMOTION, 100, 240));
  Frames(1);
  EXPECT_TRUE(input().GetMouseButton(0));
  EXPECT_EQ(input().mousePosition(), glm::vec2(200.f, 480.f));
  Send(Mouse(SDL_MOUSEBUTTONUP, 100, 240));
  Frames(1);
  EXPECT_TRUE(input().GetMouseButtonUp(0));

  // What SDL makes of a touch for mouse-only programs is not a second pointer.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
  Frames(1);
  EXPECT_FALSE(input().GetMouseButton(0));
}

TEST_F(PointerFeedTest, FingersAreNumberedInTheOrderTheyTouchAndFreedNumbersComeBack) {
  // The large id comes first on purpose: numbers follow the order of touching, not SDL's ids.
  Send(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
  Send(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f));
  Frames(1);
  ASSERT_EQ(input().touches().size(), 2u);
  EXPECT_EQ(input().touches()[0].fingerId, 0);
  // 0.5 * 540 = 270 across, and 960 - 0.25 * 960 = 720 up.
  EXPECT_EQ(input().touches()[0].position, glm::vec2(270.f, 720.f));
  EXPECT_EQ(input().touches()[1].fingerId, 1);
  EXPECT_TRUE(input().GetMouseButton(0)) << "the first finger is also the mouse, as on a phone";

  Send(Finger(SDL_FINGERMOTION, 42, 0.2f, 0.9f));
  Send(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
  Frames(1);
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(input().touches()[1].phase, TouchPhase::Moved);
  // An ended touch stays listed for the frame that reports it; this step drops it, so the next
  // finger makes two touches.
  Frames(1);
  Send(Finger(SDL_FINGERDOWN, 7, 0.9f, 0.9f));
  Frames(1);
  const auto& touches = input().touches();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches.back().fingerId, 0) << "the lifted finger's number is free again";

  // A motion of a finger that never touched is nobody's.
  EXPECT_FALSE(feed.Handle(Finger(SDL_FINGERMOTION, 555, 0.f, 0.f), input()));
}

TEST_F(PointerFeedTest, LosingFocusLetsGoOfEverything) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  Send(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  Frames(1);
  feed.ReleaseAll(input());
  Frames(1);
  EXPECT_FALSE(input().GetMouseButton(0));
  ASSERT_EQ(input().touches().size(), 1u);
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Canceled);
  Frames(1);
  EXPECT_TRUE(input().touches().empty());
  // A second release must not report another button-up.
  feed.ReleaseAll(input());  // nothing held: nothing to let go
  Frames(1);
  EXPECT_FALSE(input().GetMouseButtonUp(0));
}

}  // namespace

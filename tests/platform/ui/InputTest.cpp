/*
 * Queues press, move and release events through InputDriver or straight into InputSystem, advances
 * the world with Frames, and checks what Input then reports. A queued event becomes visible only
 * once a frame has run, so each check follows a Frames call. The tests hold two rules in place: a
 * press and release queued together are spread over two frames, and one finger at a time drives
 * mouse button 0 and the mouse position.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class InputTest : public farmtest::WorldTest {};

struct Frame {
  int touchCount;
  TouchPhase phase;
  Vec2 position;
  Vec2 delta;
  bool down, held, up;
};

Frame Sample() {
  // With no touch listed, phase keeps this initial Canceled, which then says nothing about a real
  // touch; check touchCount first.
  Frame f{Input::touchCount(), TouchPhase::Canceled, {}, {}, Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
          Input::GetMouseButtonUp(0)};
  if (f.touchCount > 0) {
    const Touch t = Input::GetTouch(0);
    f.phase = t.phase;
    f.position = t.position;
    f.delta = t.deltaPosition;
  }
  return f;
}

TEST_F(InputTest, TouchGoesThroughItsPhasesAndDrivesTheMouse) {
  InputDriver finger;
  std::vector<Frame> frames;
  finger.Press({100.f, 200.f});
  Frames(1);
  frames.push_back(Sample());
  finger.MoveTo({130.f, 240.f});
  Frames(1);
  frames.push_back(Sample());
  Frames(1);  // held still
  frames.push_back(Sample());
  finger.Release();
  Frames(1);
  frames.push_back(Sample());
  Frames(1);
  frames.push_back(Sample());

  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(frames[0].phase, TouchPhase::Began);
  EXPECT_EQ(frames[0].delta, Vec2(0.f));
  EXPECT_TRUE(frames[0].down && frames[0].held);
  EXPECT_EQ(frames[1].phase, TouchPhase::Moved);
  // The delta is the step since the previous frame: 130 - 100 = 30 and 240 - 200 = 40.
  EXPECT_EQ(frames[1].delta, Vec2(30.f, 40.f));
  EXPECT_TRUE(!frames[1].down && frames[1].held);
  EXPECT_EQ(frames[2].phase, TouchPhase::Stationary);
  EXPECT_EQ(frames[2].delta, Vec2(0.f));
  EXPECT_EQ(frames[3].phase, TouchPhase::Ended);
  EXPECT_EQ(frames[3].touchCount, 1) << "an ended finger is still listed in its last frame";
  EXPECT_TRUE(frames[3].up && !frames[3].held);
  EXPECT_EQ(frames[4].touchCount, 0);
  EXPECT_FALSE(frames[4].up || frames[4].held || frames[4].down);
  // The mouse stays at the finger's last position after the touch has left the list.
  EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(130.f, 240.f));
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreBothSeen) {
  InputDriver mouse(InputDriver::Kind::Mouse);
  InputDriver finger(InputDriver::Kind::Touch, 3);
  for (InputDriver* d : {&mouse, &finger}) {
    d->Press({10.f, 10.f});
    d->Release();
    // Both events are already queued, yet this frame takes only the press; the release waits for
    // the next one.
    Frames(1);
    const Frame first = Sample();
    Frames(1);
    const Frame second = Sample();
    EXPECT_TRUE(first.down && first.held && !first.up);
    EXPECT_TRUE(!second.down && !second.held && second.up);
    if (d == &finger) {
      EXPECT_EQ(first.phase, TouchPhase::Began);
      EXPECT_EQ(second.phase, TouchPhase::Ended);
      EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    }
    // One more frame clears the ended touch and the button's up state before the next driver
    // starts.
    Frames(1);
  }
}

TEST_F(InputTest, SecondFingerIsItsOwnTouchAndLeavesTheMouseAlone) {
  auto& input = InputSystem::Get();
  input.QueueTouchDown(0, {1.f, 1.f});
  Frames(1);
  input.QueueTouchDown(1, {500.f, 500.f});
  // A move queued behind the press lands in the same frame: the phase stays Began, but the
  // position is already the moved one.
  input.QueueTouchMove(1, {520.f, 500.f});
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).position, Vec2(520.f, 500.f));
  EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(1.f, 1.f));
  input.QueueTouchUp(0, {1.f, 1.f});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // Finger 0 drops out after its Ended frame, so finger 1 slides down to index 0. It does not
  // inherit the mouse, because it was pressed while finger 0 held it.
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  input.QueueTouchCancel(1);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, OutOfRangeQueriesAreRefused) {
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
  EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
  // An unknown button reads as not pressed, whereas a bad touch index throws.
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButtonDown(-1));
  InputSystem::Get().QueueMouseButton(9, true);  // no such button: ignored, the queue goes on
  InputSystem::Get().QueueMouseButton(0, true);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

// Looks a finger up by id, because its index changes when an earlier finger leaves. Empty when the
// finger is not listed.
std::optional<Touch> FindFinger(int fingerId) {
  for (int i = 0; i < Input::touchCount(); ++i)
    if (Input::GetTouch(i).fingerId == fingerId) return Input::GetTouch(i);
  return std::nullopt;
}

TEST_F(InputTest, AQuickTapOfOneFingerHoldsBackOnlyThatFinger) {
  // The joystick finger is held; the other finger's down and up are queued before its move.
  for (bool tapDrivesTheMouse : {false, true}) {
    SCOPED_TRACE(tapDrivesTheMouse ? "the tapping finger drives the mouse" : "the joystick finger drives the mouse");
    InputDriver stick(InputDriver::Kind::Touch, 1);
    InputDriver tap(InputDriver::Kind::Touch, 2);
    if (tapDrivesTheMouse) {  // the tapping finger was down first and left: the mouse is free again
      tap.Press({1.f, 1.f});
      Frames(1);
    }
    stick.Press({100.f, 100.f});
    Frames(1);
    tap.Release();
    // The first frame shows the release and the second drops the finger. In the mouse pass that
    // leaves button 0 free while the stick is still down, so the next press can take it.
    Frames(2);

    tap.Press({400.f, 400.f});
    tap.Release();
    // Queued behind the tap's release, which has to wait a frame; this move must not wait with it.
    stick.MoveTo({130.f, 100.f});
    Frames(1);
    ASSERT_TRUE(FindFinger(1));
    EXPECT_EQ(FindFinger(1)->position, Vec2(130.f, 100.f)) << "the joystick moves in the frame of its move";
    EXPECT_EQ(FindFinger(1)->phase, TouchPhase::Moved);
    ASSERT_TRUE(FindFinger(2));
    EXPECT_EQ(FindFinger(2)->phase, TouchPhase::Began);
    // In the other pass the stick has held the button since its own press, so the tap causes no
    // new button press.
    EXPECT_EQ(Input::GetMouseButtonDown(0), tapDrivesTheMouse);
    EXPECT_EQ(Vec2(Input::mousePosition()), tapDrivesTheMouse ? Vec2(400.f, 400.f) : Vec2(130.f, 100.f));

    stick.MoveTo({160.f, 100.f});
    Frames(1);
    EXPECT_EQ(FindFinger(1)->position, Vec2(160.f, 100.f));
    ASSERT_TRUE(FindFinger(2));
    EXPECT_EQ(FindFinger(2)->phase, TouchPhase::Ended) << "the tap's release comes the frame after its press";
    EXPECT_EQ(Input::GetMouseButtonUp(0), tapDrivesTheMouse);
    Frames(1);
    EXPECT_FALSE(FindFinger(2));
    stick.Release();
    Frames(2);
  }
}

TEST_F(InputTest, AFingerPressedBehindTheMouseFingersQuickTapStillPressesTheMouse) {
  auto& input = InputSystem::Get();
  input.QueueTouchDown(0, {10.f, 10.f});
  input.QueueTouchUp(0, {10.f, 10.f});
  input.QueueTouchDown(1, {50.f, 50.f});  // takes the mouse over once the first finger left
  std::vector<Frame> mouse;
  // One event per frame: finger 0 down, finger 0 up, finger 1 down, then finger 1 held.
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    mouse.push_back(Sample());
  }
  EXPECT_TRUE(mouse[0].down);
  EXPECT_TRUE(mouse[1].up);
  EXPECT_TRUE(mouse[2].down) << "the second finger's press is not lost behind the first one's release";
  EXPECT_TRUE(mouse[3].held);
  EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(50.f, 50.f));
  ASSERT_TRUE(FindFinger(1));
  EXPECT_EQ(FindFinger(1)->phase, TouchPhase::Stationary);
}

}  // namespace

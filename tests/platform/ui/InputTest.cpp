#include <gtest/gtest.h>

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
  EXPECT_EQ(frames[1].delta, Vec2(30.f, 40.f));
  EXPECT_TRUE(!frames[1].down && frames[1].held);
  EXPECT_EQ(frames[2].phase, TouchPhase::Stationary);
  EXPECT_EQ(frames[2].delta, Vec2(0.f));
  EXPECT_EQ(frames[3].phase, TouchPhase::Ended);
  EXPECT_EQ(frames[3].touchCount, 1) << "an ended finger is still listed in its last frame";
  EXPECT_TRUE(frames[3].up && !frames[3].held);
  EXPECT_EQ(frames[4].touchCount, 0);
  EXPECT_FALSE(frames[4].up || frames[4].held || frames[4].down);
  EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(130.f, 240.f));
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreBothSeen) {
  InputDriver mouse(InputDriver::Kind::Mouse);
  InputDriver finger(InputDriver::Kind::Touch, 3);
  for (InputDriver* d : {&mouse, &finger}) {
    d->Press({10.f, 10.f});
    d->Release();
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
    Frames(1);
  }
}

TEST_F(InputTest, SecondFingerIsItsOwnTouchAndLeavesTheMouseAlone) {
  auto& input = InputSystem::Get();
  input.QueueTouchDown(0, {1.f, 1.f});
  Frames(1);
  input.QueueTouchDown(1, {500.f, 500.f});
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
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButtonDown(-1));
  InputSystem::Get().QueueMouseButton(9, true);  // no such button: ignored, the queue goes on
  InputSystem::Get().QueueMouseButton(0, true);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

}  // namespace

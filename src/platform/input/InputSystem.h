#pragma once
// The pointer and the touches as the game sees them in one frame, and the place where raw
// pointer events arrive (the desktop front end's SDL events, the InputDriver of tests and of the
// headless player). Raw events queue up between frames and are sampled at the start of a frame
// (frame step 1), so every Update of the frame sees the same state.
//
// A press and a release that arrive between the same two frames are not lost: the press shows in
// one frame and the release, with whatever that finger (or the mouse) did after it, in the next.
// Only that finger waits: the other fingers' events of the frame are seen in it, so a quick tap
// of one finger does not hold back a joystick under another.
//
// With simulateMouseWithTouches (the default, as on a phone) the first finger down also drives
// mouse button 0 and the mouse position, so code that reads the mouse works on touch screens.
#include <array>
#include <vector>

#include "platform/input/Touch.h"
#include "platform/loop/World.h"
#include "platform/math/Math.h"

namespace engine {

class InputSystem final : public System {
 public:
  static constexpr int kMouseButtons = 3;

  // The current world's input (created on first use).
  static InputSystem& Get();

  // Raw events.
  void QueueMouseMove(Vec2 position);
  void QueueMouseButton(int button, bool down);
  void QueueTouchDown(int fingerId, Vec2 position);
  void QueueTouchMove(int fingerId, Vec2 position);
  void QueueTouchUp(int fingerId, Vec2 position);
  void QueueTouchCancel(int fingerId);
  bool simulateMouseWithTouches = true;

  // The sampled frame state.
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mousePosition_; }
  const std::vector<Touch>& touches() const { return touches_; }

  void OnInput() override;

 private:
  enum class EventType { MouseMove, MouseDown, MouseUp, TouchDown, TouchMove, TouchUp, TouchCancel };
  struct Event {
    EventType type;
    int id;  // button or finger
    Vec2 position;
    bool fromFinger = false;  // a touch event, or a mouse event simulated for `finger`
    int finger = 0;
  };
  static bool IsMouse(EventType type) {
    return type == EventType::MouseMove || type == EventType::MouseDown || type == EventType::MouseUp;
  }
  void QueueSimulatedMouse(EventType type, int fingerId, Vec2 position);
  // Applies one event; false when it must wait for the next frame.
  bool Apply(const Event& e);
  // Whether `e` belongs to a stream (its finger, or the mouse) that already waits this frame.
  bool Waits(const Event& e, bool mouseWaits) const;
  Touch* FindTouch(int fingerId);
  bool ValidButton(int button) const { return button >= 0 && button < kMouseButtons; }

  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  std::vector<Vec2> previousPositions_;  // parallel to touches_
  std::vector<int> changedFingers_;      // fingers that went down or up this frame
  std::vector<int> waitingFingers_;      // fingers whose next event waits for the next frame
  std::array<bool, kMouseButtons> held_{};
  std::array<bool, kMouseButtons> down_{};
  std::array<bool, kMouseButtons> up_{};
  Vec2 mousePosition_{0.f};
  int mouseFinger_ = -1;  // the finger driving the simulated mouse, set while queueing
};

}  // namespace engine

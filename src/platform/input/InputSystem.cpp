/*
 * Collects raw pointer events in a queue and turns them into one steady state per frame. The Queue
 * methods only append, adding simulated mouse events for the finger that drives the mouse; OnInput
 * then clears last frame's changes, applies what fits in this frame and keeps the rest in order. A
 * button or finger can change between up and down once per frame, which is why Apply may refuse an
 * event. Touch movement is worked out last, from the final positions.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

namespace engine {

namespace {
bool HasEnded(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

InputSystem& InputSystem::Get() { return World::Current().GetSystem<InputSystem>(); }

void InputSystem::QueueMouseMove(Vec2 position) { queue_.push_back({EventType::MouseMove, 0, position}); }

void InputSystem::QueueSimulatedMouse(EventType type, int fingerId, Vec2 position) {
  // The event acts on button 0 but carries its finger, which lets Waits hold it back together with
  // that finger's touch events.
  queue_.push_back({type, 0, position, true, fingerId});
}

void InputSystem::QueueMouseButton(int button, bool down) {
  queue_.push_back({down ? EventType::MouseDown : EventType::MouseUp, button, mousePosition_});
}

void InputSystem::QueueTouchDown(int fingerId, Vec2 position) {
  queue_.push_back({EventType::TouchDown, fingerId, position, true, fingerId});
  // Only a finger that lands while no other drives the mouse takes it over; a second finger down
  // at the same time stays a plain touch.
  if (simulateMouseWithTouches && mouseFinger_ < 0) {
    mouseFinger_ = fingerId;
    QueueSimulatedMouse(EventType::MouseMove, fingerId, position);
    QueueSimulatedMouse(EventType::MouseDown, fingerId, position);
  }
}

void InputSystem::QueueTouchMove(int fingerId, Vec2 position) {
  queue_.push_back({EventType::TouchMove, fingerId, position, true, fingerId});
  if (fingerId == mouseFinger_) QueueSimulatedMouse(EventType::MouseMove, fingerId, position);
}

void InputSystem::QueueTouchUp(int fingerId, Vec2 position) {
  queue_.push_back({EventType::TouchUp, fingerId, position, true, fingerId});
  if (fingerId == mouseFinger_) {
    // The mouse is moved before the button goes up, so the release is seen where the finger left.
    QueueSimulatedMouse(EventType::MouseMove, fingerId, position);
    QueueSimulatedMouse(EventType::MouseUp, fingerId, position);
    // Freed while queueing, not while sampling, so another finger may take the mouse before the
    // next frame. Its simulated events then queue behind this release.
    mouseFinger_ = -1;
  }
}

void InputSystem::QueueTouchCancel(int fingerId) {
  queue_.push_back({EventType::TouchCancel, fingerId, {}, true, fingerId});
  if (fingerId == mouseFinger_) {
    // A cancel brings no position, so no move is queued and the mouse stays where it was; button
    // events do not use theirs.
    QueueSimulatedMouse(EventType::MouseUp, fingerId, {});
    mouseFinger_ = -1;
  }
}

bool InputSystem::GetMouseButtonDown(int button) const { return ValidButton(button) && down_[button]; }
bool InputSystem::GetMouseButton(int button) const { return ValidButton(button) && held_[button]; }
bool InputSystem::GetMouseButtonUp(int button) const { return ValidButton(button) && up_[button]; }

Touch* InputSystem::FindTouch(int fingerId) {
  for (auto& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool InputSystem::Waits(const Event& e, bool mouseWaits) const {
  if (IsMouse(e.type) && mouseWaits) return true;
  return e.fromFinger && std::find(waitingFingers_.begin(), waitingFingers_.end(), e.finger) != waitingFingers_.end();
}

bool InputSystem::Apply(const Event& e) {
  const auto changedThisFrame = [this](int finger) {
    return std::find(changedFingers_.begin(), changedFingers_.end(), finger) != changedFingers_.end();
  };
  switch (e.type) {
    case EventType::MouseMove:
      mousePosition_ = e.position;
      return true;
    case EventType::MouseDown:
      // Pressing a held button changes nothing. Returning true uses the event up, where false
      // would keep it queued.
      if (!ValidButton(e.id) || held_[e.id]) return true;
      // The button already changed this frame. Down, up, down queued together therefore take three
      // frames: down in the first, up in the second, down in the third.
      if (down_[e.id] || up_[e.id]) return false;
      held_[e.id] = down_[e.id] = true;
      return true;
    case EventType::MouseUp:
      if (!ValidButton(e.id) || !held_[e.id]) return true;
      if (down_[e.id] || up_[e.id]) return false;
      held_[e.id] = false;
      up_[e.id] = true;
      return true;
    case EventType::TouchDown: {
      if (Touch* t = FindTouch(e.id)) {
        if (HasEnded(*t)) return false;  // the same finger again: a new touch next frame
        // A repeated down for a finger that is still on the screen only moves it; no second Began
        // is reported.
        t->position = e.position;
        return true;
      }
      touches_.push_back({e.id, e.position, Vec2(0.f), TouchPhase::Began});
      // Must grow together with touches_, since the two are matched by index.
      previousPositions_.push_back(e.position);
      changedFingers_.push_back(e.id);
      return true;
    }
    case EventType::TouchMove:
      // Moves for a finger that is unknown or has already ended are dropped.
      if (Touch* t = FindTouch(e.id); t && !HasEnded(*t)) t->position = e.position;
      return true;
    case EventType::TouchUp:
    case EventType::TouchCancel: {
      Touch* t = FindTouch(e.id);
      if (!t || HasEnded(*t)) return true;
      // A live touch that changed this frame has just begun. Its end waits, so that Began is seen
      // for a whole frame.
      if (changedThisFrame(e.id)) return false;
      if (e.type == EventType::TouchUp) t->position = e.position;
      t->phase = e.type == EventType::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      changedFingers_.push_back(e.id);
      return true;
    }
  }
  return true;
}

void InputSystem::OnInput() {
  // Fingers that left last frame are gone now.
  for (std::size_t i = touches_.size(); i-- > 0;) {
    // Going from the back keeps the indexes still to be visited valid after an erase; both lists
    // lose the same entry.
    if (HasEnded(touches_[i])) {
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
      previousPositions_.erase(previousPositions_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    // This is the starting point for the movement computed at the end. It must be taken before
    // events are applied, or every delta would be zero.
    previousPositions_[i] = touches_[i].position;
    touches_[i].phase = TouchPhase::Stationary;
  }
  // Down and up last one frame, while held_ carries over until a release is applied.
  down_.fill(false);
  up_.fill(false);
  changedFingers_.clear();

  // An event that must wait holds back its streams (its finger; the mouse, for a mouse event)
  // with everything after it in them, so each keeps its order; the other streams go on. A
  // simulated mouse event is in both its finger's stream and the mouse's, which keeps the mouse
  // in step with that finger and a later finger's presses behind an earlier one's release.
  waitingFingers_.clear();
  bool mouseWaits = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    const Event e = queue_[i];
    // Waits is asked first, so an event behind a waiting one never reaches Apply. For a tap queued
    // whole, the touch down and its mouse press apply now; the touch up is refused, and the
    // simulated release stays behind it through the shared finger.
    if (!Waits(e, mouseWaits) && Apply(e)) continue;
    if (IsMouse(e.type)) mouseWaits = true;
    // Passing false leaves the mouse out of the question, so this only asks whether the finger is
    // listed already and avoids listing it twice.
    if (e.fromFinger && !Waits(e, false)) waitingFingers_.push_back(e.finger);
    // Waiting events are packed to the front in their old order, and the resize below drops the
    // leftover tail.
    queue_[kept++] = e;
  }
  queue_.resize(kept);

  for (std::size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    if (t.phase == TouchPhase::Began) {
      // A finger may land and move in the same frame. Its position is then the moved one, but the
      // delta stays zero and the phase stays Began.
      t.deltaPosition = Vec2(0.f);
      continue;
    }
    // Several moves in one frame count as one: from x 10 through 14 to 20 gives a delta of 10. An
    // ended touch gets its last movement too, but keeps its phase.
    t.deltaPosition = t.position - previousPositions_[i];
    if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vec2(0.f)) t.phase = TouchPhase::Moved;
  }
}

}  // namespace engine

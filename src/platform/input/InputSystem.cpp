#include "platform/input/InputSystem.h"

#include <algorithm>

namespace engine {

namespace {
bool HasEnded(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

InputSystem& InputSystem::Get() { return World::Current().GetSystem<InputSystem>(); }

void InputSystem::QueueMouseMove(Vec2 position) { queue_.push_back({EventType::MouseMove, 0, position}); }

void InputSystem::QueueMouseButton(int button, bool down) {
  queue_.push_back({down ? EventType::MouseDown : EventType::MouseUp, button, mousePosition_});
}

void InputSystem::QueueTouchDown(int fingerId, Vec2 position) {
  queue_.push_back({EventType::TouchDown, fingerId, position});
  if (simulateMouseWithTouches && mouseFinger_ < 0) {
    mouseFinger_ = fingerId;
    QueueMouseMove(position);
    queue_.push_back({EventType::MouseDown, 0, position});
  }
}

void InputSystem::QueueTouchMove(int fingerId, Vec2 position) {
  queue_.push_back({EventType::TouchMove, fingerId, position});
  if (fingerId == mouseFinger_) QueueMouseMove(position);
}

void InputSystem::QueueTouchUp(int fingerId, Vec2 position) {
  queue_.push_back({EventType::TouchUp, fingerId, position});
  if (fingerId == mouseFinger_) {
    QueueMouseMove(position);
    queue_.push_back({EventType::MouseUp, 0, position});
    mouseFinger_ = -1;
  }
}

void InputSystem::QueueTouchCancel(int fingerId) {
  queue_.push_back({EventType::TouchCancel, fingerId, {}});
  if (fingerId == mouseFinger_) {
    queue_.push_back({EventType::MouseUp, 0, {}});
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

bool InputSystem::Apply(const Event& e) {
  const auto changedThisFrame = [this](int finger) {
    return std::find(changedFingers_.begin(), changedFingers_.end(), finger) != changedFingers_.end();
  };
  switch (e.type) {
    case EventType::MouseMove:
      mousePosition_ = e.position;
      return true;
    case EventType::MouseDown:
      if (!ValidButton(e.id) || held_[e.id]) return true;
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
        t->position = e.position;
        return true;
      }
      touches_.push_back({e.id, e.position, Vec2(0.f), TouchPhase::Began});
      previousPositions_.push_back(e.position);
      changedFingers_.push_back(e.id);
      return true;
    }
    case EventType::TouchMove:
      if (Touch* t = FindTouch(e.id); t && !HasEnded(*t)) t->position = e.position;
      return true;
    case EventType::TouchUp:
    case EventType::TouchCancel: {
      Touch* t = FindTouch(e.id);
      if (!t || HasEnded(*t)) return true;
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
    if (HasEnded(touches_[i])) {
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
      previousPositions_.erase(previousPositions_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    previousPositions_[i] = touches_[i].position;
    touches_[i].phase = TouchPhase::Stationary;
  }
  down_.fill(false);
  up_.fill(false);
  changedFingers_.clear();

  // Everything from the first event that must wait stays queued, so the order of events holds.
  std::size_t applied = 0;
  while (applied < queue_.size() && Apply(queue_[applied])) ++applied;
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));

  for (std::size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    if (t.phase == TouchPhase::Began) {
      t.deltaPosition = Vec2(0.f);
      continue;
    }
    t.deltaPosition = t.position - previousPositions_[i];
    if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vec2(0.f)) t.phase = TouchPhase::Moved;
  }
}

}  // namespace engine

/*
 * Manages coroutine frame ownership: a Routine destroys its frame unless it was released, and
 * awaiting it hands the frame to the parent's RoutineState.
 */
#include "platform/routine/Routine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle parent) {
  RoutineState* state = parent.promise().state;
  Handle child = Release();
  child.promise().state = state;
  state->stack.push_back(child);
  state->pushedChild = true;
}

RoutineState::~RoutineState() {
  // Innermost first, since a child may refer to objects in its parent's frame.
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
}

namespace detail {
void SetWait(Routine::Handle h, RoutineWait wait) {
  // Stamped here, so the callers need not supply the frame.
  wait.setFrame = FrameNow();
  h.promise().state->wait = std::move(wait);
}
}  // namespace detail

}  // namespace engine

/*
 * Keeps children sorted by start time and feeds each one its own local time as the sequence
 * renders. Placing happens before the first step and also grows the duration; looping rewinds the
 * children so that they can play again.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace engine {

bool SequenceCore::Place(std::shared_ptr<TweenCore> child, double at) {
  if (!child || child.get() == this) return false;
  if (IsStarted()) {
    Log::Warning("A sequence that has started playing can't take more tweens.");
    return false;
  }
  if (child->nested || child->IsStarted() || !child->IsActive()) {
    Log::Warning("Only a new tween that is not in another sequence can be added to a sequence.");
    return false;
  }
  if (child->loops < 0) {
    Log::Warning("An endless tween inside a sequence plays one loop.");
    child->loops = 1;
  }
  if (child->speedBased) {
    Log::Warning("A speed-based tween inside a sequence reads its speed as a duration.");
    child->speedBased = false;
  }
  // From here SetLoops and SetSpeedBased leave the child alone.
  child->nested = true;
  at = std::max(at, 0.0);
  // upper_bound puts equal times last, so children placed at the same moment play in the order
  // they were added.
  const auto pos = std::upper_bound(children_.begin(), children_.end(), at,
                                    [](double t, const Child& c) { return t < c.at; });
  children_.insert(pos, Child{at, child});
  lastPlacedAt_ = at;
  duration = static_cast<float>(std::max<double>(duration, at + child->TotalLength()));
  return true;
}

void SequenceCore::Render(double position) {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    // Copy: a callback may not add children (the sequence has started), but keep the child alive.
    auto child = children_[i];
    // The tolerance lets a child placed at 1.0 begin when rounding leaves position at 0.9999995.
    if (position + 1e-6 >= child.at) child.tween->AdvanceTo(position - child.at);
  }
}

void SequenceCore::RewindValues() {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) it->tween->Rewind();
}

void SequenceCore::RestartLoop() { RewindValues(); }

}  // namespace engine

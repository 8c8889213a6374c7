/*
 * Turns fluent filling calls into placements on one shared SequenceCore. The core's duration is
 * where the next append lands and its last placed time is where a join lands, so the order of
 * calls shapes the timeline. Calls on an empty handle do nothing.
 */
#include "platform/tween/Sequence.h"

#include "platform/log/Log.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/ValueTween.h"

namespace engine {

Sequence Sequence::Create() {
  Sequence s(std::make_shared<SequenceCore>());
  Tween::Start(s.core());
  return s;
}

// Create builds the core as a SequenceCore, so this downcast holds.
SequenceCore* Sequence::seq() const { return static_cast<SequenceCore*>(core_.get()); }

Sequence& Sequence::Append(const Tween& tween) {
  if (core_) seq()->Place(tween.core(), seq()->duration);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (core_) seq()->Place(tween.core(), seq()->lastPlacedAt());
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (core_) seq()->Place(tween.core(), atSeconds);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Only the end moves: a later Append starts after the gap, while Join still uses the last placed
  // tween's start.
  if (core_ && seconds > 0.f && !seq()->IsStarted()) seq()->Extend(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (!core_) return *this;
  return InsertCallback(seq()->duration, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (!core_) return *this;
  auto marker = std::make_shared<EmptyTween>();
  marker->onComplete = std::move(callback);
  const double lastPlaced = seq()->lastPlacedAt();
  if (seq()->Place(marker, atSeconds)) {
    // A callback is not a tween to join; Join keeps joining what came before it.
    seq()->RestoreLastPlaced(lastPlaced);
  }
  return *this;
}

}  // namespace engine

#pragma once
// A timeline of tweens: each child is placed at a time; the sequence plays them as its own time
// passes, in order of their places, and rewinds them (last placed first, so the earliest start
// values win) when it loops. Children are owned by the sequence and left alone by the system.
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace engine {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  // Places `child` at `at` seconds; false (and nothing changes) when it can't be placed.
  bool Place(std::shared_ptr<TweenCore> child, double at);
  // Time where the last placed child starts (what Join joins).
  double lastPlacedAt() const { return lastPlacedAt_; }
  void RestoreLastPlaced(double at) { lastPlacedAt_ = at; }
  void Extend(double seconds) { duration = static_cast<float>(duration + seconds); }
  std::size_t childCount() const { return children_.size(); }

 protected:
  void Render(double position) override;
  void RewindValues() override;
  void RestartLoop() override;

 private:
  struct Child {
    double at;
    std::shared_ptr<TweenCore> tween;
  };
  std::vector<Child> children_;  // sorted by start time, stable
  double lastPlacedAt_ = 0.0;
};

}  // namespace engine

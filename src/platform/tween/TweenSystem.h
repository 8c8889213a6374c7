#pragma once
// Runs every playing tween once per frame, in the order they were made. Tweens made during the
// frame's tween step (in a callback) take their first step in the next frame; finished, killed and
// orphaned tweens (their object destroyed) are dropped after the step.
#include <memory>
#include <vector>

#include "platform/loop/World.h"
#include "platform/tween/TweenCore.h"

namespace engine {

class TweenSystem final : public System {
 public:
  void OnTweens(float deltaTime) override;

  void Add(std::shared_ptr<TweenCore> tween);
  int Kill(Object& object, bool complete);
  bool IsTweening(const Object& object) const;
  void KillAll(bool complete = false);
  // Playing tweens that belong to the system (not counting those inside sequences).
  int PlayingCount() const;

 private:
  std::vector<std::shared_ptr<TweenCore>> tweens_;
  std::vector<std::shared_ptr<TweenCore>> killHits_;  // the outermost Kill's list, kept for its room
  bool killing_ = false;
};

}  // namespace engine

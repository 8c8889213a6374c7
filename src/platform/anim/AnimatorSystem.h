#pragma once
// Steps every enabled Animator once per frame, in the order they were enabled, in the frame's
// tween step (after the routines, before LateUpdate).
#include <vector>

#include "platform/loop/World.h"
#include "platform/object/Ref.h"

namespace engine {

class Animator;

class AnimatorSystem final : public System {
 public:
  void OnTweens(float deltaTime) override;
  void Add(Animator& animator);
  void Remove(Animator& animator);
  std::size_t count() const;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine

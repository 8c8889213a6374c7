/*
 * Holds the list of animators and advances the active ones in each OnTweens call. Remove only
 * empties an entry, because erasing it in the middle of a step would shift the indexes; emptied
 * entries are swept out after the loop.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
  for (const auto& a : animators_)
    if (a.get() == &animator) return;
  animators_.emplace_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  for (auto& a : animators_)
    if (a.get() == &animator) a.Reset();
}

std::size_t AnimatorSystem::count() const {
  return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) {
    return static_cast<bool>(a);
  }));
}

void AnimatorSystem::OnTweens(float deltaTime) {
  // Animators enabled by an event handler take their first step next frame.
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Fetched anew by index, since an Advance may add animators and move the vector's storage.
    Animator* a = animators_[i].get();
    if (a && a->isActiveAndEnabled()) World::Guarded("Animator", [&] { a->Advance(deltaTime); });
  }
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine

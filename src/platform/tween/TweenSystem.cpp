#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <exception>

#include "platform/log/Log.h"

namespace engine {

namespace {
bool Playing(const TweenCore& t) { return t.IsActive() && !t.nested && !t.TargetGone(); }
}  // namespace

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
  if (tween) tweens_.push_back(std::move(tween));
}

void TweenSystem::OnTweens(float deltaTime) {
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // By index and raw pointer: callbacks may add tweens and move the list, but nothing leaves it
    // before the step ends, so the tween stays owned.
    TweenCore* tween = tweens_[i].get();
    if (!Playing(*tween)) continue;
    try {
      tween->Advance(deltaTime);
    } catch (const std::exception& e) {
      // A failing setter must not stop the other tweens; this one ends here.
      Log::Exception(e);
      tween->Kill();
    } catch (...) {
      Log::Exception("Unknown failure in a tween step");
      tween->Kill();
    }
  }
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !Playing(*t); });
}

int TweenSystem::Kill(Object& object, bool complete) {
  // Collect first: completion callbacks may start or kill tweens (and kill more of them: a kill
  // from within one collects into a list of its own). Every good's reset kills its tweens, so the
  // outermost kill reuses one list instead of allocating one.
  std::vector<std::shared_ptr<TweenCore>> nested;
  std::vector<std::shared_ptr<TweenCore>>& hits = killing_ ? nested : killHits_;
  const bool outermost = !killing_;
  killing_ = true;
  hits.clear();
  for (const auto& t : tweens_)
    if (Playing(*t) && t->BelongsTo(object)) hits.push_back(t);
  const int count = static_cast<int>(hits.size());
  for (const auto& t : hits) {
    if (complete)
      t->Complete();
    else
      t->Kill();
  }
  hits.clear();
  if (outermost) killing_ = false;
  return count;
}

bool TweenSystem::IsTweening(const Object& object) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const std::shared_ptr<TweenCore>& t) { return Playing(*t) && t->BelongsTo(object); });
}

void TweenSystem::KillAll(bool complete) {
  auto all = tweens_;
  for (const auto& t : all) {
    if (!Playing(*t)) continue;
    if (complete)
      t->Complete();
    else
      t->Kill();
  }
}

int TweenSystem::PlayingCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [](const std::shared_ptr<TweenCore>& t) { return Playing(*t); }));
}

}  // namespace engine

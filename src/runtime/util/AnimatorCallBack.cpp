#include "runtime/util/AnimatorCallBack.h"

void AnimatorCallBack::SetCallBack(const std::string& animName, Action action) {
  auto [it, added] = m_calkBacks.try_emplace(animName);
  // A new chain starts with a callback that does nothing, so it is never empty once named.
  if (added) it->second.push_back([] {});
  if (action) it->second.push_back(std::move(action));
}

void AnimatorCallBack::AnimationCallBack(const std::string& animName) {
  auto it = m_calkBacks.find(animName);
  if (it == m_calkBacks.end()) return;
  // A copy: an action may register more actions for the same name while the chain runs.
  const std::vector<Action> chain = it->second;
  for (const auto& action : chain) action();
}

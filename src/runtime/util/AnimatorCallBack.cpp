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
  // An action may register more actions for the same name while the chain runs: those wait for
  // the next call, and the deque keeps the running action where it is as the chain grows.
  const std::deque<Action>& chain = it->second;
  const std::size_t count = chain.size();
  for (std::size_t i = 0; i < count; ++i) chain[i]();
}

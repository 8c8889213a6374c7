#pragma once
// Sits next to an animator and turns its named animation events into code callbacks.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/object/Component.h"

class AnimatorCallBack : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Appends `action` to the chain of `animName`; the same action set twice runs twice.
  void SetCallBack(const std::string& animName, Action action);
  // Runs the chain of `animName`, if it has one.
  void AnimationCallBack(const std::string& animName);

  // Animation events from the animator on this object arrive here.
  void OnAnimationEvent(const std::string& eventName) override { AnimationCallBack(eventName); }

  std::map<std::string, std::deque<Action>, std::less<>> m_calkBacks;
};

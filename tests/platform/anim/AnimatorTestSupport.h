#pragma once
// Building controllers from inline content and recording the events an object receives.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/loop/World.h"
#include "platform/object/Component.h"

namespace animtest {

inline std::shared_ptr<const engine::AnimatorController> Controller(const std::string& text) {
  return engine::AnimatorController::FromText(text, "test.json");
}

// Notes every animation event with the frame it arrived in.
class EventRecorder : public engine::Component {
 public:
  struct Hit {
    std::string name;
    std::int64_t frame;
  };
  void OnAnimationEvent(const std::string& name) override { hits.push_back({name, engine::World::Current().frameCount}); }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& h : hits) n += h.name == name;
    return n;
  }
  std::vector<Hit> hits;
};

}  // namespace animtest

#pragma once
// A headless world for the scene change and the level flow: scenes built in code (a loading scene
// with its slider, and any scene a test names), the game's logger on with its normal-level lines,
// and the engine log captured.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/ChangeSceneLoading.h"
#include "core/SceneChangeController.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"
#include "runtime/log/Debugger.h"
#include "support/TestWorld.h"

namespace farmtest {

class FlowTest : public WorldTest {
 protected:
  FlowTest() {
    KV::Debugger::EnsureInitialised();
    KV::Debugger::logSwitch = true;
    RegisterLoadingScene();
  }

  // The loading scene: its screen and slider, whose values land in sliderValues.
  void RegisterLoadingScene() {
    scenes().RegisterScene(SceneChangeController::kLoadingSceneName, [this](engine::Scene&) {
      engine::GameObject* root = engine::GameObject::Create("Loading");
      auto* slider = root->AddComponent<engine::Slider>();
      root->AddComponent<ChangeSceneLoading>()->m_loadSlider = slider;
      slider->onValueChanged().AddListener([this](float v) { sliderValues.push_back(v); });
    });
  }

  engine::SceneManager& scenes() { return world().scenes(); }
  SceneChangeController& changer() { return *SceneChangeController::Instance(); }

  // A scene of one object named after it; `built` records the order scenes were built in.
  void Scene(const std::string& name, std::function<void()> extra = {}) {
    scenes().RegisterScene(name, [this, name, extra](engine::Scene&) {
      built.push_back(name);
      engine::GameObject::Create(name + "Root");
      if (extra) extra();
    });
  }

  // The names of the loaded scenes, in load order (kept objects left out).
  std::vector<std::string> Loaded() {
    std::vector<std::string> names;
    for (int i = 0; i < scenes().sceneCount(); ++i) names.push_back(scenes().GetSceneAt(i)->name());
    return names;
  }

  // Frames until the running change has finished; -1 when it is still running after `maxFrames`.
  int FramesUntilChanged(int maxFrames = 200) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
      Frames(1);
      if (!changer().IsChanging()) return frame;
    }
    return -1;
  }

  // The captured lines without the logger's "[HH:mm:ss.fff]: " prefix.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& line : log.lines()) {
      const std::string& m = line.message;
      const auto cut = m.rfind("]: ", 16);
      out.push_back(m.starts_with("[") && cut != std::string::npos && cut < 16 ? m.substr(cut + 3) : m);
    }
    return out;
  }
  // Whether `expected` appear among the messages in this order (others may come between).
  static bool InOrder(const std::vector<std::string>& messages, const std::vector<std::string>& expected) {
    auto it = messages.begin();
    for (const std::string& e : expected) {
      it = std::find(it, messages.end(), e);
      if (it == messages.end()) return false;
      ++it;
    }
    return true;
  }
  int CountOf(const std::string& message) const {
    const auto all = Messages();
    return static_cast<int>(std::count(all.begin(), all.end(), message));
  }

  LogCapture log;
  std::vector<std::string> built;
  std::vector<float> sliderValues;
};

}  // namespace farmtest

/*
 * Runs the camera and UI registration functions against a registry that keeps one factory per
 * name, then calls each factory on a new game object and checks that the component reports the
 * name it was registered under.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/camera/CameraComponents.h"
#include "platform/object/GameObject.h"
#include "platform/ui/UIComponents.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Takes registrations the way the content registry does.
struct RecordingRegistry {
  std::map<std::string, std::function<Component*(GameObject&)>> factories;
  template <class T>
  void Register(std::string name) {
    factories[std::move(name)] = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
  }
};

class ComponentNamesTest : public farmtest::WorldTest {};

TEST_F(ComponentNamesTest, EveryRegisteredNameMakesThatType) {
  RecordingRegistry registry;
  RegisterCameraComponents(registry);
  RegisterUIComponents(registry);
  // A name registered twice overwrites its map entry, so a duplicate shows here as a smaller
  // count.
  EXPECT_EQ(registry.factories.size(), 12u);
  for (const auto& [name, make] : registry.factories) {
    auto* go = GameObject::Create(name);
    EXPECT_EQ(make(*go)->TypeName(), name);
  }
}

}  // namespace

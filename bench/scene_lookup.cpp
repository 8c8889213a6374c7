// The per-frame lookups of the UI event system and the main camera in a scene of many objects
// (eggs, boxes, coins). range(0): how many other objects; range(1): 1 when the event system and
// the camera come first in the scene, as scene files put them, 0 when they come last.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/camera/Camera.h"
#include "platform/loop/World.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"

using namespace engine;

namespace {

void AddSceneServices() {
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  auto* camera = GameObject::Create("Main Camera");
  camera->setTag("MainCamera");
  camera->AddComponent<Camera>();
}

void SceneLookups(benchmark::State& state) {
  WorldOptions options;
  options.persistentDataPath = std::filesystem::temp_directory_path() / "bench-scene-lookup";
  World world(options);
  world.scenes().CreateScene("Farm");
  const bool servicesFirst = state.range(1) != 0;
  if (servicesFirst) AddSceneServices();
  for (int i = 0; i < state.range(0); ++i) GameObject::Create("Egg")->AddComponent<BoxCollider>();
  if (!servicesFirst) AddSceneServices();
  for (auto _ : state) {
    benchmark::DoNotOptimize(EventSystem::current());
    benchmark::DoNotOptimize(Camera::main());
  }
}
BENCHMARK(SceneLookups)->ArgsProduct({{100, 1000}, {1, 0}});

}  // namespace

BENCHMARK_MAIN();

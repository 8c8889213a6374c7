// One physics step of a busy farm: 300 solid colliders (ground, sheds, fences, crates, resting
// coins) and 40 trigger zones, with the farmer, ten workers and twenty falling coins moving.
// The step integrates the bodies, resolves their contacts and compares trigger contacts.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/loop/World.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneManager.h"

using namespace engine;

namespace {

BoxCollider* Box(Vec3 at, Vec3 size, bool trigger) {
  auto* go = GameObject::Create("Box");
  go->transform().setPosition(at);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return box;
}

void PhysicsStep(benchmark::State& state) {
  WorldOptions options;
  options.persistentDataPath = std::filesystem::temp_directory_path() / "bench-physics";
  World world(options);
  world.scenes().CreateScene("Farm");
  Box({0, -0.5f, 0}, {60, 1, 40}, false)->gameObject().setTag("Floor");
  int solids = 1;
  // Sheds, fences and crates on a grid over the 60 x 40 farm.
  for (int i = 0; solids < 280; ++i, ++solids) Box({-28.f + (i % 20) * 3.f, 0.5f, -18.f + (i / 20) * 3.f}, {1, 1, 1}, false);
  std::vector<Rigidbody*> coins;
  for (int i = 0; i < 20; ++i, ++solids) {
    auto* coin = Box({-10.f + i, 3.f + 0.1f * i, 1.5f}, {0.3f, 0.1f, 0.3f}, false);
    auto* body = coin->gameObject().AddComponent<Rigidbody>();
    body->velocity = {1.f, 4.f, 0.f};
    coins.push_back(body);
  }
  for (int i = 0; i < 40; ++i) Box({-27.f + (i % 10) * 6.f, 0.5f, -16.f + (i / 10) * 9.f}, {2, 1, 2}, true);
  auto* farmer = GameObject::Create("Farmer");
  farmer->transform().setPosition({0, 0, 0});
  farmer->AddComponent<CharacterController>()->center = {0, 1, 0};
  std::vector<Transform*> walkers{&farmer->transform()};
  for (int i = 0; i < 10; ++i) {
    auto* w = GameObject::Create("Worker");
    auto* s = w->AddComponent<SphereCollider>();
    s->isTrigger = true;
    w->AddComponent<Rigidbody>()->isKinematic = true;
    walkers.push_back(&w->transform());
  }
  PhysicsSystem& physics = PhysicsSystem::Get();
  float t = 0.f;
  for (auto _ : state) {
    t += 1.f / 60.f;
    for (std::size_t i = 0; i < walkers.size(); ++i)
      walkers[i]->setPosition({20.f * std::cos(t + i), 0.5f, 15.f * std::sin(t * 0.7f + i)});
    physics.OnFixedStep(1.f / 60.f);
    benchmark::DoNotOptimize(physics.triggerContactCount());
  }
  state.counters["colliders"] = static_cast<double>(physics.colliders().size());
}

}  // namespace

BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

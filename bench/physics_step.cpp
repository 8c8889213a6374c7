// One physics step of farms of growing size, and the queries the game makes of them.
//
// A farm is a floor, crates and fences (solid), trigger zones, coins thrown from the trucks (rigid
// bodies that fly, bounce and come to rest, thrown again from time to time) and walking characters
// (a CharacterController each, carrying a trigger volume to pick coins up). The farm's area grows with
// its number of colliders, so the density, and what each mover has around it, stays the same.
//   FixedMovers:   20 coins and 6 characters, whatever the size (350 colliders: the farm of the game).
//   GrowingMovers: movers in proportion to the colliders (20 coins and 6 characters per 350).
// A step is the characters' SimpleMove and the physics step, as in a frame of the game.
// allocs_per_step counts the heap allocations of the timed steps: a steady step makes none.
// Queries: one OverlapSphere and two Raycasts around a spot of the farm per iteration.

#include <benchmark/benchmark.h>

#include "support/AllocationCount.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/loop/World.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneManager.h"

using namespace engine;

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr float kAreaPerCollider = 60.f * 40.f / 350.f;  // the game's farm: 60 x 40 for 350 colliders
constexpr int kRethrowPeriod = 150;                       // steps between two throws of one coin

// A small deterministic generator, so every run builds the same farm.
class Dice {
 public:
  float Between(float lo, float hi) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return lo + (hi - lo) * static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
  }

 private:
  std::uint64_t state_ = 12345;
};

BoxCollider* Box(Vec3 at, Vec3 size, bool trigger, const char* name = "Box") {
  auto* go = GameObject::Create(name);
  go->transform().setPosition(at);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return box;
}

struct Walker {
  CharacterController* cc;
  Vec3 around;
  float radius, phase;
};

class Farm {
 public:
  Farm(int colliders, int coins, int characters) {
    WorldOptions options;
    options.persistentDataPath = std::filesystem::temp_directory_path() / "bench-physics";
    world_ = std::make_unique<World>(options);
    world_->scenes().CreateScene("Farm");
    world_->deltaTime = kStep;  // SimpleMove reads the frame time
    const float area = kAreaPerCollider * static_cast<float>(colliders);
    width_ = std::sqrt(area * 1.5f);
    depth_ = area / width_;

    Box({0, -0.5f, 0}, {width_, 1, depth_}, false, "Ground")->gameObject().setTag("Floor");
    int made = 1;
    for (int i = 0; i < coins; ++i, ++made) {
      auto* coin = Box(RandomSpot(1.f), {0.3f, 0.1f, 0.3f}, false, "Coin");
      coins_.push_back({coin->gameObject().AddComponent<Rigidbody>(), coin->transform().position()});
    }
    for (int i = 0; i < characters; ++i, made += 2) {
      auto* go = GameObject::Create("Farmer");
      go->transform().setPosition(RandomSpot(0.f));
      auto* cc = go->AddComponent<CharacterController>();
      cc->center = {0, 1, 0};
      auto* pickup = GameObject::Create("MoneyCollector", &go->transform());
      pickup->transform().setLocalPosition({0, 1, 0});
      auto* reach = pickup->AddComponent<SphereCollider>();
      reach->radius = 1.f;
      reach->isTrigger = true;
      walkers_.push_back({cc, go->transform().position(), dice_.Between(3.f, 8.f), dice_.Between(0.f, 6.f)});
    }
    // Trigger zones (racks, machines, pay plates): about one collider in nine.
    const int zones = std::max(1, (colliders - made) / 9);
    for (int i = 0; i < zones; ++i, ++made) Box(RandomSpot(0.5f), {2, 1, 2}, true, "Zone");
    // Crates and fences fill the rest.
    for (int i = 0; made < colliders; ++i, ++made) {
      const bool fence = i % 5 == 0;
      Box(RandomSpot(0.5f), fence ? Vec3{dice_.Between(2.f, 6.f), 1.f, 0.2f} : Vec3{1.f}, false, "Crate");
    }
    for (Coin& coin : coins_) Throw(coin);
    for (int i = 0; i < 2 * kRethrowPeriod; ++i) Step();  // settle into the mix of flying and resting coins
  }

  void Step() {
    ++steps_;
    for (std::size_t i = 0; i < coins_.size(); ++i)
      if ((steps_ + static_cast<int>(i) * 7) % kRethrowPeriod == 0) Throw(coins_[i]);
    const float t = static_cast<float>(steps_) * kStep;
    for (const Walker& w : walkers_) {
      const Vec3 to = w.around + Vec3{std::cos(t * 0.5f + w.phase), 0.f, std::sin(t * 0.5f + w.phase)} * w.radius;
      Vec3 heading = to - w.cc->transform().position();
      heading.y = 0.f;
      const float len = glm::length(heading);
      w.cc->SimpleMove(len > 1e-3f ? heading / len * 4.f : Vec3{0.f});
    }
    physics().OnFixedStep(kStep);
  }

  PhysicsSystem& physics() { return PhysicsSystem::Get(); }
  Vec3 RandomSpot(float height) {
    return {dice_.Between(-0.48f, 0.48f) * width_, height, dice_.Between(-0.48f, 0.48f) * depth_};
  }
  std::size_t movers() const { return coins_.size() + walkers_.size(); }

 private:
  struct Coin {
    Rigidbody* body;
    Vec3 truck;  // where it is thrown from, each time
  };
  void Throw(Coin& coin) {
    coin.body->transform().setPosition(coin.truck + Vec3{0, 0.5f, 0});
    coin.body->velocity = {dice_.Between(-1.5f, 1.5f), 4.f, dice_.Between(-1.5f, 1.5f)};
  }

  std::unique_ptr<World> world_;
  float width_ = 0.f, depth_ = 0.f;
  int steps_ = 0;
  Dice dice_;
  std::vector<Coin> coins_;
  std::vector<Walker> walkers_;
};

void Report(benchmark::State& state, Farm& farm, std::size_t allocations) {
  state.counters["colliders"] = static_cast<double>(farm.physics().colliders().size());
  state.counters["movers"] = static_cast<double>(farm.movers());
  state.counters["allocs_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void Steps(benchmark::State& state, Farm& farm) {
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    farm.Step();
    benchmark::DoNotOptimize(farm.physics().triggerContactCount());
  }
  Report(state, farm, bench::AllocationCount() - before);
}

void FixedMovers(benchmark::State& state) {
  Farm farm(static_cast<int>(state.range(0)), 20, 6);
  Steps(state, farm);
}

void GrowingMovers(benchmark::State& state) {
  const int colliders = static_cast<int>(state.range(0));
  Farm farm(colliders, std::max(1, colliders * 20 / 350), std::max(1, colliders * 6 / 350));
  Steps(state, farm);
}

// What a worker or the farmer asks: the colliders around a spot, and the ground below a point.
void Queries(benchmark::State& state) {
  Farm farm(static_cast<int>(state.range(0)), 20, 6);
  std::vector<Vec3> spots;
  for (int i = 0; i < 64; ++i) spots.push_back(farm.RandomSpot(0.5f));
  std::size_t i = 0, found = 0;
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    const Vec3& at = spots[i++ % spots.size()];
    found += Physics::OverlapSphere(at, 3.f).size();
    RaycastHit hit;
    found += Physics::Raycast(at + Vec3{0, 5, 0}, {0, -1, 0}, hit);
    found += Physics::Raycast(at, {1, 0, 0}, hit, 20.f);
  }
  benchmark::DoNotOptimize(found);
  Report(state, farm, bench::AllocationCount() - before);  // OverlapSphere returns a new list each time
}

// The busy farm this file started with: 300 solids, 40 zones, twenty falling coins, the farmer and ten
// kinematic workers moved by code.
void BusyFarm(benchmark::State& state) {
  WorldOptions options;
  options.persistentDataPath = std::filesystem::temp_directory_path() / "bench-physics";
  World world(options);
  world.scenes().CreateScene("Farm");
  Box({0, -0.5f, 0}, {60, 1, 40}, false)->gameObject().setTag("Floor");
  int solids = 1;
  for (int i = 0; solids < 280; ++i, ++solids) Box({-28.f + (i % 20) * 3.f, 0.5f, -18.f + (i / 20) * 3.f}, {1, 1, 1}, false);
  for (int i = 0; i < 20; ++i, ++solids) {
    auto* coin = Box({-10.f + i, 3.f + 0.1f * i, 1.5f}, {0.3f, 0.1f, 0.3f}, false);
    coin->gameObject().AddComponent<Rigidbody>()->velocity = {1.f, 4.f, 0.f};
  }
  for (int i = 0; i < 40; ++i) Box({-27.f + (i % 10) * 6.f, 0.5f, -16.f + (i / 10) * 9.f}, {2, 1, 2}, true);
  auto* farmer = GameObject::Create("Farmer");
  farmer->AddComponent<CharacterController>()->center = {0, 1, 0};
  std::vector<Transform*> walkers{&farmer->transform()};
  for (int i = 0; i < 10; ++i) {
    auto* w = GameObject::Create("Worker");
    w->AddComponent<SphereCollider>()->isTrigger = true;
    w->AddComponent<Rigidbody>()->isKinematic = true;
    walkers.push_back(&w->transform());
  }
  PhysicsSystem& physics = PhysicsSystem::Get();
  float t = 0.f;
  for (auto _ : state) {
    t += kStep;
    for (std::size_t i = 0; i < walkers.size(); ++i)
      walkers[i]->setPosition({20.f * std::cos(t + i), 0.5f, 15.f * std::sin(t * 0.7f + i)});
    physics.OnFixedStep(kStep);
    benchmark::DoNotOptimize(physics.triggerContactCount());
  }
  state.counters["colliders"] = static_cast<double>(physics.colliders().size());
}

}  // namespace

BENCHMARK(FixedMovers)->Arg(100)->Arg(350)->Arg(1200)->Arg(4500)->Unit(benchmark::kMicrosecond);
BENCHMARK(GrowingMovers)->Arg(100)->Arg(350)->Arg(1200)->Arg(4500)->Unit(benchmark::kMicrosecond);
BENCHMARK(Queries)->Arg(100)->Arg(350)->Arg(1200)->Arg(4500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BusyFarm)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

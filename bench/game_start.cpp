// The whole start of the game, headless: a new world on an empty data folder (a first start),
// the start scene, the services, the record, the loading screen, the farm Farm_01 and the UI built
// behind it, until the preparation panel shows and a few more frames have run.
//
// Besides the total, the counters say what it is made of, from the frames' own timings:
//   start_ms     StartGame: component registry, logger, the start scene built
//   farm_ms      building the farm scene: its content read and placed, then its objects awake
//                (the managers, the navigation mesh, the pools)
//   ui_ms        building the UI scene the same way
//   change_ms    the rest of the frames until the preparation state: the services and the record
//                in the first one, the loading screen in and out, the old scenes unloaded
//   after_ms     kFramesAfter frames of play once prepared
//   frames       frames from the start scene to the preparation state
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/GameBoot.h"
#include "platform/content/ContentScenes.h"
#include "platform/loop/World.h"
#include "platform/scene/SceneManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFramesAfter = 3;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

using bench::ScratchFolder;

struct Parts {
  double start = 0, farm = 0, ui = 0, change = 0, after = 0;
  int frames = 0;
};

bool StartOnce(engine::World& world, Parts& parts) {
  auto t = Clock::now();
  if (!StartGame(world)) return false;
  parts.start += Ms(Clock::now() - t);
  // A scene's build runs from its content being read to its objects awake (the loaded notice).
  Clock::time_point buildStart;
  std::string building;
  engine::SceneSource content = engine::ContentSceneSource();
  world.scenes().SetSceneSource([&](const std::string& name, engine::Scene& scene) {
    building = name;
    buildStart = Clock::now();
    return content(name, scene);
  });
  world.scenes().sceneLoaded.push_back([&](engine::Scene& scene) {
    if (scene.name() != building) return;  // not built from content
    const double ms = Ms(Clock::now() - buildStart);
    if (scene.name().starts_with("Farm_")) parts.farm += ms;
    else if (scene.name() == "GameUI") parts.ui += ms;
  });
  int frames = 0;
  double stepping = 0;
  while (!RunUntilPrepared(world, 0)) {
    if (++frames > 600) return false;
    t = Clock::now();
    world.Step();
    stepping += Ms(Clock::now() - t);
  }
  parts.frames += frames;
  parts.change += stepping;  // the builds are taken out below
  t = Clock::now();
  world.RunFrames(kFramesAfter);
  parts.after += Ms(Clock::now() - t);
  return true;
}

void BM_GameStart(benchmark::State& state) {
  Parts parts;
  ScratchFolder data("bench_game_start_data");
  std::unique_ptr<engine::World> world;
  for (auto _ : state) {
    // Closing the last run and emptying the data folder are not part of a start.
    state.PauseTiming();
    world.reset();
    std::filesystem::remove_all(data.Path());
    std::filesystem::create_directories(data.Path());
    state.ResumeTiming();
    world = std::make_unique<engine::World>(engine::WorldOptions{.persistentDataPath = data.Path()});
    if (!StartOnce(*world, parts)) {
      state.SkipWithError("the game did not reach its preparation state");
      return;
    }
  }
  world.reset();  // after the timed loop
  const double n = static_cast<double>(state.iterations());
  state.counters["start_ms"] = parts.start / n;
  state.counters["farm_ms"] = parts.farm / n;
  state.counters["ui_ms"] = parts.ui / n;
  state.counters["change_ms"] = (parts.change - parts.farm - parts.ui) / n;
  state.counters["after_ms"] = parts.after / n;
  state.counters["frames"] = parts.frames / n;
}
BENCHMARK(BM_GameStart)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

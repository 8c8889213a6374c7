// farm sim's pace: the headless player at the controls of the whole game (start scene, Farm_01,
// the UI), seed 1. The game is first played for the given number of game minutes untimed, so the
// farm is as it is at that point of a run; then each timed iteration is one frame: the player's
// look and finger, then the world's step. The target is 1,000 times real time, a frame in 16.7 us.
//
// Counters:
//   speed            game seconds per wall second over the timed frames (what `farm sim` reports)
//   frame_median_us  the median timed frame, player and game together
//   player_us        of the mean frame, the part the player took
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/loop/World.h"
#include "sim/FarmView.h"
#include "sim/SimBoot.h"
#include "sim/SimPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Under the build folder rather than /tmp, which may be a RAM disk where the saves cost nothing.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) : m_path(std::filesystem::current_path() / name) {
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

void BM_SimPlay(benchmark::State& state) {
  const double minutesBefore = static_cast<double>(state.range(0));
  ScratchFolder data("bench_sim_play_data");
  engine::WorldOptions options;
  options.persistentDataPath = data.Path();
  options.seed = 1;
  auto world = std::make_unique<engine::World>(options);
  sim::FarmView view;
  sim::SimPlayer player(view, 1);
  std::string error;
  if (!sim::EnterGame(*world, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  while (world->gameTime < minutesBefore * 60.0) {
    player.BeforeFrame(world->gameTime);
    world->Step();
  }

  std::vector<double> frames;
  double playerSeconds = 0.0, allSeconds = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    player.BeforeFrame(world->gameTime);
    const auto looked = Clock::now();
    world->Step();
    const auto end = Clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
    playerSeconds += std::chrono::duration<double>(looked - start).count();
    allSeconds += seconds;
  }
  std::nth_element(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2), frames.end());
  const double n = static_cast<double>(frames.size());
  state.counters["speed"] = allSeconds > 0 ? n * options.frameDelta / allSeconds : 0.0;
  state.counters["frame_median_us"] = frames.empty() ? 0.0 : frames[frames.size() / 2] * 1e6;
  state.counters["player_us"] = n > 0 ? playerSeconds / n * 1e6 : 0.0;
}

// A game minute of frames after 2, 20 and 60 minutes of play.
BENCHMARK(BM_SimPlay)->Arg(2)->Arg(20)->Arg(60)->Iterations(3600)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

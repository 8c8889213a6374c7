// Frames of a new game while the first-loop guide leads it: Farm_01 from the start scene, the
// preparation panel's start pressed, then one finger dragging the stick where the guide's arrow
// points (as tests/sim/GuidedFirstLoopTest plays it) until the first area opens. Each iteration
// is one frame (manual time). While the guide shows: frame_median_us, the median frame, guide_us
// and guide_p99_us, what the guide's own update takes of it (the benchmark runs it by hand, right
// after the frame's updates, so it can be timed alone), and guide_allocs/frame and
// allocs/frame, the allocations of the guide and of the whole frame (the guide's goal is 0; the
// finger and the look at the screen are outside the timed part), with guide_alloc_frames the frames
// in which the guide allocated at all (its first path asks for the navigation mesh, which is built
// then if nothing asked for it before).
#include <benchmark/benchmark.h>

#include "support/AllocationCount.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "guide/FirstLoopGuide.h"
#include "platform/loop/World.h"
#include "platform/scene/SceneManager.h"
#include "sim/FarmView.h"
#include "sim/Finger.h"
#include "sim/SimBoot.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_GuidedFrame(benchmark::State& state) {
  bench::ScratchFolder data("farm-bench-guide");
  engine::World world(bench::WorldIn(data));
  std::string error;
  if (!sim::EnterGame(world, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  sim::FarmView view;
  sim::FarmSight sight;
  sim::Finger finger;
  bool started = false;
  FirstLoopGuide* guide = nullptr;
  std::vector<double> frames;
  frames.reserve(1 << 16);
  std::vector<double> guideTimes;
  guideTimes.reserve(1 << 16);
  long allocations = 0;
  long guideAllocations = 0;
  long guideAllocFrames = 0;
  for (auto _ : state) {
    finger.Advance();
    view.Look(sight);
    if (!sight.startButtons.empty()) {
      if (!finger.Tapping()) finger.Tap(sight.startButtons.front().screen);
      started = true;
    } else if (sight.farmUp && started) {
      if (!guide) guide = engine::SceneManager::Get().FindObjectOfType<FirstLoopGuide>();
      engine::Vec2 centre;
      const engine::Vec2* stick = view.StickCentre(centre) ? &centre : nullptr;
      const engine::Vec2 heading = guide && guide->Pointing()
                                       ? engine::Vec2(guide->Towards().x - sight.farmer.x, guide->Towards().z - sight.farmer.z)
                                       : engine::Vec2(0.f);
      if (std::hypot(heading.x, heading.y) > 0.15f) finger.Steer(sight.stickMirrored ? -heading : heading, stick);
      else finger.Hold(stick);
    }
    // Once found, the guide leaves the world's update list and is updated here.
    if (guide && guide->updateEnabled() && !guide->IsFinished()) guide->SetUpdateEnabled(false);
    const bool guiding = guide && guide->Pointing() && !guide->IsFinished();
    const long before = bench::AllocationCount();
    const auto start = Clock::now();
    world.Step();
    const auto stepped = Clock::now();
    const long beforeGuide = bench::AllocationCount();
    if (guide && !guide->IsFinished()) guide->Update();
    const auto end = Clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    if (guiding) {
      const long after = bench::AllocationCount();
      allocations += after - before;
      guideAllocations += after - beforeGuide;
      guideAllocFrames += after != beforeGuide ? 1 : 0;
      frames.push_back(seconds);
      guideTimes.push_back(std::chrono::duration<double>(end - stepped).count());
    }
  }
  if (frames.empty()) {
    state.SkipWithError("the guide never showed");
    return;
  }
  const auto quantile = [](std::vector<double>& v, double q) {
    const auto at = v.begin() + static_cast<long>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), at, v.end());
    return *at * 1e6;
  };
  state.counters["frame_median_us"] = quantile(frames, 0.5);
  state.counters["guide_us"] = quantile(guideTimes, 0.5);
  state.counters["guide_p99_us"] = quantile(guideTimes, 0.99);
  state.counters["guide_alloc_frames"] = static_cast<double>(guideAllocFrames);
  state.counters["guide_allocs/frame"] = static_cast<double>(guideAllocations) / static_cast<double>(frames.size());
  state.counters["guided_frames"] = static_cast<double>(frames.size());
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames.size());
  state.counters["finished"] = guide && guide->IsFinished() ? 1 : 0;
}
// Two minutes of frames: loading, the preparation panel and the guided loop to its first unlock.
BENCHMARK(BM_GuidedFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(7200);

}  // namespace

BENCHMARK_MAIN();

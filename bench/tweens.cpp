// One frame of 1,000 running tweens: the tween step of the frame, alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/loop/World.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

using namespace engine;

namespace {

// Run creates a Scene, lets the chosen start function fill it with tweened objects, then calls
// TweenSystem directly, so no other part of the world's frame is timed. The Scene must exist
// before the start function runs, because objects are created and the system is found through the
// current world, not through an argument.
struct Scene {
  Scene() : world(WorldOptions{std::filesystem::temp_directory_path() / "farm-bench-tweens"}) {
    world.scenes().CreateScene("Bench");
  }
  World world;
};

// Endless loops so that every tween is still running at every measured frame.
void StartMoves(int count) {
  for (int i = 0; i < count; ++i) {
    auto& t = GameObject::Create("Good")->transform();
    // Durations grow by a millisecond per object, from 1 s to 1.999 s for 1,000, so the loops do
    // not all restart on the same frame.
    Tween::Move(t, {static_cast<float>(i), 3.f, 1.f}, 1.f + 0.001f * i).SetLoops(-1);
  }
}

void StartMixed(int count) {
  for (int i = 0; i < count; ++i) {
    auto& t = GameObject::Create("Good")->transform();
    const float d = 1.f + 0.001f * i;
    // With 1,000 objects, cases 0 to 3 get 167 each and cases 4 and 5 get 166.
    switch (i % 6) {
      case 0: Tween::Move(t, {1, 2, 3}, d).SetLoops(-1); break;
      case 1: Tween::Scale(t, 0.f, d).SetLoops(-1); break;
      case 2: Tween::Rotate(t, {0, 180, 0}, d).SetEase(Ease::Linear).SetLoops(-1); break;
      case 3: Tween::Jump(t, {2, 0, 2}, 1.f, 1, d).SetLoops(-1); break;
      case 4: Tween::Path(t, {{1, 0, 0}, {1, 0, 1}, {2, 0, 1}, {2, 0, 3}}, d).SetLoops(-1); break;
      case 5: {
        Sequence s = Sequence::Create();
        // Only the sequence loops; an endless tween inside it would have no end for the callback
        // to follow.
        s.Append(Tween::Move(t, {0, 1, 0}, d)).Join(Tween::Scale(t, 2.f, d)).AppendCallback([] {}).SetLoops(-1);
        break;
      }
    }
  }
}

void Run(benchmark::State& state, void (*start)(int)) {
  Scene scene;
  start(static_cast<int>(state.range(0)));
  auto& system = World::Current().GetSystem<TweenSystem>();
  for (auto _ : state) system.OnTweens(1.f / 60.f);
  state.counters["tweens"] = system.PlayingCount();
  // Counts started objects, so a sequence is one item although it holds two tweens.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TweenFrameMoves(benchmark::State& state) { Run(state, StartMoves); }
void BM_TweenFrameMixed(benchmark::State& state) { Run(state, StartMixed); }

}  // namespace

BENCHMARK(BM_TweenFrameMoves)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenFrameMixed)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

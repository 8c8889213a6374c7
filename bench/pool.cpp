// Handing out and retiring a pooled object: PoolMgr.GetPoolObj plus SetReset on a pool of 200
// pre-created copies (activation, callback, linear list search), and the bare Utils::Pool.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/loop/World.h"
#include "platform/scene/SceneManager.h"
#include "runtime/pool/PoolMgr.h"

namespace {

engine::WorldOptions BenchOptions() {
  static const bench::ScratchFolder folder("farm-bench-pool");
  return bench::WorldIn(folder);
}

struct BenchFeed : engine::Component, IPoolObj {
  int resets = 0;
  void Init() override {}
  void SetReset() override {
    ++resets;
    InvokeResetCallBack();
  }
};

void BM_PoolMgrGetAndReset(benchmark::State& state) {
  engine::World world(BenchOptions());
  world.scenes().CreateScene("Bench");
  engine::ComponentRegistry::Global().Register<BenchFeed>("BenchFeed");
  PoolMgr* mgr = engine::GameObject::Create("PoolMgr")->AddComponent<PoolMgr>();
  BenchFeed* feed = engine::GameObject::Create("Feed")->AddComponent<BenchFeed>();
  mgr->CreatePool(feed, nullptr, 200);
  // A rack's worth of feed in play, so the recycle search is not trivially short.
  std::vector<BenchFeed*> inPlay;
  for (int i = 0; i < static_cast<int>(state.range(0)); ++i) inPlay.push_back(mgr->GetPoolObj(feed));
  for (auto _ : state) {
    BenchFeed* f = mgr->GetPoolObj(feed);
    f->SetReset();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoolMgrGetAndReset)->Arg(0)->Arg(50);

void BM_UtilsPoolGetAndRecycle(benchmark::State& state) {
  std::vector<std::unique_ptr<int>> owned;
  Utils::Pool<int> pool("Int", [&] {
    owned.push_back(std::make_unique<int>(0));
    return owned.back().get();
  });
  for (auto _ : state) {
    int* v = pool.Get();
    pool.Recycle(v);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UtilsPoolGetAndRecycle);

}  // namespace

BENCHMARK_MAIN();

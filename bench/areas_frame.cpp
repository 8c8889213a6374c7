// One frame of the areas' own work: every area pays on its plate (when the farmer stands there)
// and then runs its update (a truck checks for a landed box). range(0): areas being paid for, in a
// farm of 4 machines and 2 trucks; the counter "allocs/frame" must stay 0.
#include <benchmark/benchmark.h>

#include "support/AllocationCount.h"

#include <filesystem>
#include <vector>

#include "core/GameMgr.h"
#include "farm/areas/AreaMgr.h"
#include "farm/areas/AreaUpgrade_Unlock.h"
#include "farm/feed_machine/AreaPick.h"
#include "farm/truck/AreaTruck.h"
#include "platform/loop/World.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/WorldText.h"

namespace {

template <class T>
T* MakeArea(engine::Transform& parent, bool unlocked, int id) {
  engine::GameObject* object = engine::GameObject::Create("Area", &parent);
  T* area = object->AddComponent<T>();
  area->m_isInitUnlock = unlocked;
  area->m_unlockID = id;
  // Far beyond the fixed purse of a farm opened on its own: paying goes on for the whole run.
  area->m_unlockPrice = 2000000000;
  area->m_lockObj = engine::GameObject::Create("Lock", &object->transform());
  area->m_unlockObj = engine::GameObject::Create("Unlock", &object->transform());
  area->m_remainPriceTx = engine::GameObject::Create("Price", &object->transform())->AddComponent<engine::WorldText>();
  return area;
}

void BM_AreaUpdates(benchmark::State& state) {
  engine::WorldOptions options;
  options.persistentDataPath = std::filesystem::temp_directory_path() / "farm-bench-areas";
  std::filesystem::create_directories(options.persistentDataPath);
  engine::World world(options);
  world.scenes().CreateScene("Farm");

  engine::GameObject* root = engine::GameObject::Create("GameMgr");
  engine::GameObject* areas = engine::GameObject::Create("Areas", &root->transform());
  AreaMgr* manager = areas->AddComponent<AreaMgr>();
  std::vector<AreaUnlockBase*> all;
  for (int i = 0; i < 4; ++i) all.push_back(MakeArea<AreaPick>(areas->transform(), true, i));
  for (int i = 0; i < 2; ++i) all.push_back(MakeArea<AreaTruck>(areas->transform(), true, 10 + i));
  std::vector<AreaUnlockBase*> paying;
  for (int i = 0; i < state.range(0); ++i) {
    AreaUpgrade_Unlock* station = MakeArea<AreaUpgrade_Unlock>(areas->transform(), false, 100 + i);
    paying.push_back(station);
    all.push_back(station);
  }
  GameMgr* game = root->AddComponent<GameMgr>();
  if (!game->areaMgr()) manager->Init();
  for (AreaUnlockBase* area : paying) {
    area->InitUnlockState(nullptr);
    area->SetUnlockPay(true);
  }
  world.Step();

  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    const long before = bench::AllocationCount();
    for (AreaUnlockBase* area : all) area->Update();
    allocations += bench::AllocationCount() - before;
    // A million frames of 1000 coins would pay the price: owe it again, so no area unlocks.
    if (++frames % 1000000 == 0) {
      state.PauseTiming();
      for (AreaUnlockBase* area : paying) area->m_nowRemainPrice = area->m_unlockPrice;
      state.ResumeTiming();
    }
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["areas"] = static_cast<double>(all.size());
}
BENCHMARK(BM_AreaUpdates)->Arg(0)->Arg(6)->Arg(24);

}  // namespace

BENCHMARK_MAIN();

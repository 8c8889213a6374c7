// One frame of the real Farm_01, and its start-up.
//
//   FarmFrame:   every area unlocked, five workers fetching feed and filling racks, chickens laying,
//                eggs on the conveyors, boxes flying to the trucks, coins thrown and landing. Between
//                frames (untimed) the racks' boxes are handed to the trucks the way the farmer's pile
//                hands them over, and landed coins are collected, so goods keep flowing. Each
//                iteration is one frame (manual time); frame_median_us is the median frame and
//                allocs/frame the allocations in the timed part (the goal is 0).
//   FarmStartUp: a new world loading scenes/Farm_01.json (objects, templates, the goods pools),
//                building the navigation mesh and running the first frame.
// The data folder is a scratch folder below the system's temporary folder.

#include <benchmark/benchmark.h>

#include "support/AllocationCount.h"

#include "BenchWorld.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "actors/workers/WorkerMgr.h"
#include "core/GameComponents.h"
#include "core/GameMgr.h"
#include "core/SetupGame.h"
#include "data/tuning/DataMgr.h"
#include "economy/GoldMgr.h"
#include "farm/areas/AreaCtrl.h"
#include "farm/areas/AreaMgr.h"
#include "farm/areas/AreaUnlockBase.h"
#include "farm/rack/AreaRack.h"
#include "farm/truck/AreaTruck.h"
#include "goods/Box.h"
#include "goods/EggMoney.h"
#include "goods/MoneyRotate.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentScenes.h"
#include "platform/content/EngineComponents.h"
#include "platform/loop/World.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::ScratchFolder;

std::unique_ptr<engine::World> NewWorld(const std::filesystem::path& data) {
  engine::WorldOptions options;
  options.persistentDataPath = data;
  auto world = std::make_unique<engine::World>(options);
  world->scenes().CreateScene("Bench");
  engine::RegisterEngineComponents();
  RegisterGameComponents(engine::ComponentRegistry::Global());
  engine::UseContentScenes(world->scenes());
  return world;
}

GameMgr* LoadFarm(engine::World& world) {
  engine::GameObject::DontDestroyOnLoad(engine::GameObject::Create(SetupGame::m_gameObjName));
  engine::Scene* farm = world.scenes().LoadScene("Farm_01", engine::LoadSceneMode::Additive);
  if (!farm) return nullptr;
  world.scenes().SetActiveScene(farm);
  GameMgr* game = GameMgr::Instance();
  if (game) game->SetPlayGame();
  return game;
}

// Hands every box the racks offer to the trucks, as the farmer's box put does, and collects the
// coins that landed.
void KeepGoodsFlowing(AreaMgr& areas) {
  std::size_t next = 0;
  for (const auto& groupRef : areas.m_ctrlList)
    for (const auto& rackRef : groupRef.get()->m_areaRackList) {
      AreaRack* rack = rackRef.get();
      while (rack && !rack->m_boxesList.empty()) {
        rack->NowBoxCount(rack->NowBoxCount() - 1);
        Box* box = rack->GetPlayerBox();
        if (!box) break;
        AreaTruck* truck = areas.m_areaTruckList[next++ % areas.m_areaTruckList.size()].get();
        truck->NowBoxCount(truck->NowBoxCount() + 1);
        box->SetFollowState(false);
        box->SetMove(truck->GetBoxPosition(), [truck, box] { truck->AddBox(box); });
      }
    }
  for (EggMoney* coin : engine::SceneManager::Get().FindObjectsOfType<EggMoney>())
    if (MoneyRotate* spin = coin->gameObject().GetComponent<MoneyRotate>())
      if (coin->gameObject().activeInHierarchy() && spin->hasCollidedWithGround && !spin->hasBeenCollected) {
        spin->hasBeenCollected = true;
        coin->SetCollect();
      }
}

void BM_FarmFrame(benchmark::State& state) {
  ScratchFolder data;
  auto world = NewWorld(data.path());
  GameMgr* game = LoadFarm(*world);
  if (!game) {
    state.SkipWithError("scenes/Farm_01.json did not load");
    return;
  }
  game->goldMgr()->AddGold(EGoldType::Coin, 1000000);
  for (AreaUnlockBase* area : game->gameObject().GetComponentsInChildren<AreaUnlockBase>(true))
    if (!area->IsUnlock()) area->SetUnlock();
  while (game->workerMgr()->m_workerList.size() < 5 &&
         game->dataMgr()->GetLevel(ELevelType::Worker_Number) < game->dataMgr()->GetMaxLevel(ELevelType::Worker_Number))
    game->dataMgr()->Upgrade(ELevelType::Worker_Number);
  if (game->workerMgr()->m_workerList.size() < 5) {
    state.SkipWithError("the worker tuning hires fewer than five workers");
    return;
  }
  AreaMgr& areas = *game->areaMgr();
  // A minute of play: the machines fill, the workers carry, the racks lay.
  for (int frame = 0; frame < 3600; ++frame) {
    world->Step();
    if (frame % 30 == 0) KeepGoodsFlowing(areas);
  }

  std::vector<double> frames;
  frames.reserve(1 << 16);
  long counter = 0;
  long allocations = 0;
  for (auto _ : state) {
    if (++counter % 30 == 0) KeepGoodsFlowing(areas);
    const long before = bench::AllocationCount();
    const auto start = Clock::now();
    world->Step();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    allocations += bench::AllocationCount() - before;
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
  }
  std::nth_element(frames.begin(), frames.begin() + static_cast<long>(frames.size() / 2), frames.end());
  state.counters["frame_median_us"] = frames[frames.size() / 2] * 1e6;
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["workers"] = static_cast<double>(game->workerMgr()->m_workerList.size());
}
BENCHMARK(BM_FarmFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(6000);

void BM_FarmStartUp(benchmark::State& state) {
  ScratchFolder data;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto world = NewWorld(data.path());
    GameMgr* game = LoadFarm(*world);
    engine::NavMeshSystem::Get().mesh();
    world->Step();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!game) {
      state.SkipWithError("scenes/Farm_01.json did not load");
      return;
    }
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(data.path(), ec);
    std::filesystem::create_directories(data.path());
  }
}
BENCHMARK(BM_FarmStartUp)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

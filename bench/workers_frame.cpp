// Five hired workers at work on a 40 × 40 floor: two feed machines kept stocked, two racks that
// want feed. BM_WorkerUpdates times the workers' own per-frame work (their state machine: walking
// checks and turning, loading, unloading) while the world moves them between frames;
// BM_WorkerFrame times a whole world frame around them (agents, physics, tweens of the sacks).
// "allocs/frame" counts allocations in the timed part: 0 while walking, a few on the frames that
// start a trip (a path) or load a sack (its flight).
#include <benchmark/benchmark.h>

#include "support/AllocationCount.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/workers/WorkerBase.h"
#include "actors/workers/WorkerMgr.h"
#include "core/GameComponents.h"
#include "core/GameMgr.h"
#include "farm/areas/AreaCtrl.h"
#include "farm/areas/AreaItem.h"
#include "farm/areas/AreaMgr.h"
#include "farm/feed_machine/AreaPick.h"
#include "farm/rack/AreaRack.h"
#include "goods/Feed.h"
#include "goods/FeedHeap.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EngineComponents.h"
#include "platform/loop/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace {

constexpr int kWorkers = 5;

// Builds the new object under the parent's transform, so the positions set on it through
// setLocalPosition are relative to that parent.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
  return engine::GameObject::Create(name, &parent->transform());
}

// Shared setup for both kinds of area, so T must have the unlock, feed place and worker nav fields
// used here. The position goes in as a world position, and the area gets two feed places, at local
// z 0 and 0.5.
template <class T>
T* MakeArea(engine::GameObject* parent, const std::string& name, const engine::Vec3& at, int id) {
  engine::GameObject* object = Child(parent, name);
  object->transform().setPosition(at);
  T* area = object->AddComponent<T>();
  area->m_isInitUnlock = true;
  area->m_unlockID = id;
  area->m_lockObj = Child(object, "Lock");
  area->m_unlockObj = Child(object, "Unlock");
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* node = Child(object, "Place" + std::to_string(i));
    node->transform().setLocalPosition({0.f, 0.5f, 0.5f * static_cast<float>(i)});
    area->m_feedTraList.emplace_back(&node->transform());
  }
  area->m_workerNavTra = &Child(object, "WorkerNav")->transform();
  // The worker's stopping point lies on the side facing the middle of the floor: a machine at x
  // -12 gets +1.5, which is -10.5, and a rack at x 12 gets -1.5, which is 10.5.
  area->m_workerNavTra->setLocalPosition({at.x < 0.f ? 1.5f : -1.5f, 0.f, 0.f});
  return area;
}

// The scene of the file comment, with its workers hired and the first feed on the machines.
class WorkerFarm {
 public:
  WorkerFarm() : world_(Options()) {
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    RegisterGameComponents(engine::ComponentRegistry::Global());
    world_.scenes().CreateScene("Farm");

    engine::GameObject* floor = engine::GameObject::Create("Floor");
    engine::NavMeshSurface* surface = floor->AddComponent<engine::NavMeshSurface>();
    surface->size = {40.f, 40.f};

    engine::GameObject* root = engine::GameObject::Create("GameMgr");
    engine::GameObject* areas = Child(root, "Areas");
    AreaItem* goods = Child(areas, "AreaItem")->AddComponent<AreaItem>();
    engine::GameObject* feedRoot = engine::GameObject::Create("Feed");
    FeedHeap* heap = feedRoot->AddComponent<FeedHeap>();
    heap->m_topObj = Child(feedRoot, "Top");
    heap->m_middleObj = Child(feedRoot, "Middle");
    heap->m_downObj = Child(feedRoot, "Down");
    Feed* feed = feedRoot->AddComponent<Feed>();
    feed->m_feedHeap = heap;
    feedRoot->SetActive(false);
    goods->m_chickenFeed = feed;
    for (int i = 0; i < 2; ++i) {
      // The two machines stand at z -6 and 6 with ids 0 and 1. The racks use 10 and 11 and their
      // group 50, so no id is used twice.
      AreaPick* machine = MakeArea<AreaPick>(areas, "Machine", {-12.f, 0.f, -6.f + 12.f * static_cast<float>(i)}, i);
      machine->m_maxCapacity = 40;
      machines_.push_back(machine);
    }
    AreaCtrl* group = Child(areas, "Group")->AddComponent<AreaCtrl>();
    group->m_unlockID = 50;
    group->m_lockObj = Child(&group->gameObject(), "Lock");
    group->m_unlockObj = Child(&group->gameObject(), "Unlock");
    for (int i = 0; i < 2; ++i) {
      AreaRack* rack = MakeArea<AreaRack>(&group->gameObject(), "Rack", {12.f, 0.f, -6.f + 12.f * static_cast<float>(i)},
                                          10 + i);
      rack->m_maxFeedCapacity = 60;
      rack->m_eatTra = &Child(&rack->gameObject(), "Eat")->transform();
    }
    areas->AddComponent<AreaMgr>();

    engine::GameObject* staff = Child(root, "Workers");
    manager_ = staff->AddComponent<WorkerMgr>();
    engine::GameObject* worker = engine::GameObject::Create("Worker");
    worker->AddComponent<engine::NavMeshAgent>()->angularSpeed = 720.f;
    WorkerBase* templ = worker->AddComponent<WorkerBase>();
    templ->m_pickFirstTra = &Child(worker, "Pile")->transform();
    worker->SetActive(false);
    manager_->m_workerBase = templ;
    manager_->m_bornTra = &Child(staff, "Born")->transform();
    for (float x : {-4.f, 4.f}) {
      engine::Transform* node = &Child(staff, "Wander")->transform();
      node->setPosition({x, 0.f, 15.f});
      manager_->m_randomTraList.emplace_back(node);
    }

    root->AddComponent<GameMgr>();  // the areas and the worker manager start here
    // GetWorker can return null, in which case fewer than five are hired; the "workers" counter
    // shows how many the list really holds.
    for (int i = 0; i < kWorkers; ++i)
      if (WorkerBase* hired = manager_->GetWorker()) {
        hired->m_maxCapacity = 4;
        hired->SetInitState(WorkerBase::EWorkerState::MovePick);
      }
    // Stocked before the world first runs on, so the hired workers have feed to fetch from the
    // start.
    Restock();
    // Lets the start-up work pass inside the constructor, ahead of the timed loops.
    world_.RunFor(1.0);
  }

  // Keeps both machines holding feed, so the workers keep working.
  void Restock() {
    // Tops each machine up to 20, half of the capacity of 40 set above; one that already has 20 or
    // more is left alone. The loop ends only because CreateFeed raises m_createGoodsCount.
    for (AreaPick* machine : machines_)
      while (machine->m_createGoodsCount < 20) machine->CreateFeed();
  }

  engine::World& world() { return world_; }
  const std::vector<engine::Ref<WorkerBase>>& workers() const { return manager_->m_workerList; }

 private:
  // Static because it runs in the initializer of world_, before the other members exist. An
  // existing folder is no error for create_directories, so repeated farms can share it.
  static engine::WorldOptions Options() {
    engine::WorldOptions options;
    options.persistentDataPath = std::filesystem::temp_directory_path() / "farm-bench-workers";
    std::filesystem::create_directories(options.persistentDataPath);
    return options;
  }

  engine::World world_;
  WorkerMgr* manager_ = nullptr;
  std::vector<AreaPick*> machines_;
};

void BM_WorkerUpdates(benchmark::State& state) {
  // The library may call this function several times while it looks for an iteration count; each
  // call builds its own farm, outside the timed loop.
  WorkerFarm farm;
  // Only the workers' Update is timed (by hand); the world moves them in between.
  std::vector<WorkerBase*> workers;
  for (const auto& worker : farm.workers()) {
    workers.push_back(worker.get());
    // Disabled so that Step does not run Update as well; otherwise each worker would advance twice
    // a frame, once untimed.
    worker->setEnabled(false);
  }
  // A frame is quiet when no worker changed its state or its load in it.
  const auto snapshot = [&workers] {
    // Folds each worker's state and load into one number. A load below 64 stays apart from the
    // state: state 1 with load 3 gives 67. The factor 131 makes the order count: values 64 and 0
    // give 8384, while 0 and 64 give 64.
    long s = 0;
    for (const WorkerBase* worker : workers)
      s = s * 131 + static_cast<long>(worker->m_nowWorkerState) * 64 + worker->m_nowPickCount;
    return s;
  };
  long allocations = 0;
  long quietAllocations = 0;
  long quietFrames = 0;
  double quietSeconds = 0.0;
  long frames = 0;
  for (auto _ : state) {
    // Stepping and restocking come before the snapshot and the first reading, so neither their
    // changes nor their allocations are charged to the workers.
    farm.world().Step();
    if (++frames % 60 == 0) farm.Restock();
    const long was = snapshot();
    // The counter covers the whole process, so an allocation on another thread between the two
    // readings is included too.
    const long before = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (WorkerBase* worker : workers) worker->Update();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(took);
    const long made = bench::AllocationCount() - before;
    allocations += made;
    if (snapshot() == was) {
      quietAllocations += made;
      quietSeconds += took;
      ++quietFrames;
    }
  }
  // kAvgIterations divides the total by the iterations: 12 allocations in 600 frames show as 0.02.
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  // Already an average, over quiet frames rather than iterations, so it takes no flag; without a
  // quiet frame it reports 0 instead of dividing by zero.
  state.counters["allocs/quiet frame"] =
      quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
  state.counters["ns/quiet frame"] = quietFrames ? 1e9 * quietSeconds / static_cast<double>(quietFrames) : 0.0;
  state.counters["quiet share"] = static_cast<double>(quietFrames) / static_cast<double>(frames ? frames : 1);
  state.counters["workers"] = static_cast<double>(workers.size());
}
// Takes the time from SetIterationTime, which every iteration must therefore call. The iteration
// count follows that time as well, so a run lasts longer than the reported time because of the
// untimed steps.
BENCHMARK(BM_WorkerUpdates)->UseManualTime();

void BM_WorkerFrame(benchmark::State& state) {
  WorkerFarm farm;
  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    // Pausing has a cost of its own, so it is done only on each 60th frame, when there is
    // restocking to hide. The allocation reading starts after it.
    if (++frames % 60 == 0) {
      state.PauseTiming();
      farm.Restock();
      state.ResumeTiming();
    }
    const long before = bench::AllocationCount();
    farm.world().Step();
    allocations += bench::AllocationCount() - before;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
// Uses the library's own clock, since here the whole Step is what is measured.
BENCHMARK(BM_WorkerFrame);

}  // namespace

BENCHMARK_MAIN();

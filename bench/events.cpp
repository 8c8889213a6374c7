// The cost of one event through each facility: EventManager.TriggerEvent to 10 bound listeners
// (list copy, liveness checks, delivery) and EventCenter.Dispatch along a chain.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <filesystem>
#include <vector>

#include "platform/loop/World.h"
#include "platform/scene/SceneManager.h"
#include "runtime/events/EventCenter.h"
#include "runtime/events/EventManager.h"
#include "runtime/events/GameEvent.h"

namespace {

engine::WorldOptions BenchOptions() {
  // Built on the first call and kept until the process exits, so the worlds of all three
  // benchmarks share one folder.
  static const bench::ScratchFolder folder("farm-bench-events");
  return bench::WorldIn(folder);
}

// A money display: reads the new count from the event.
struct Display {
  long long total = 0;
  bool OnItem(IEvent& evt) {
    // The cast throws std::bad_any_cast unless the parameter holds exactly an int, so the sender
    // must pass one, as ++count does below.
    total += std::any_cast<int>(evt.GetParam1());
    return true;
  }
  void OnRefresh() { ++total; }
  void OnFlag(bool v) { total += v ? 1 : 0; }
};

void BM_EventManagerTriggerEvent10(benchmark::State& state) {
  engine::World world(BenchOptions());
  world.scenes().CreateScene("Bench");
  EventManager* mgr = EventManager::Instance();
  // Sized up front because the handles take the elements' addresses; growing the vector later
  // could move them and leave those pointers dangling.
  std::vector<Display> displays(10);
  for (auto& d : displays)
    mgr->AddListener(EEventType::Logic_AddItem, EventHandle(&d, &Display::OnItem), engine::GameObject::Create("Panel"));
  // One event object, as the sender would build per change.
  int count = 0;
  for (auto _ : state) {
    bool delivered = mgr->TriggerEvent(GameEvent(EEventType::Logic_AddItem, ++count, 1));
    benchmark::DoNotOptimize(delivered);
  }
  benchmark::DoNotOptimize(displays[0].total);
  // Counts deliveries, not events: 1000 iterations report 10000 items, so the item rate is per
  // listener.
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_EventManagerTriggerEvent10);

void BM_EventCenterDispatch(benchmark::State& state) {
  engine::World world(BenchOptions());
  std::vector<Display> displays(static_cast<std::size_t>(state.range(0)));
  for (auto& d : displays) EventCenter::Register(EventName::UpgradeRefreshUI, EventcHandle<>(&d, &Display::OnRefresh));
  for (auto _ : state) EventCenter::Dispatch(EventName::UpgradeRefreshUI);
  benchmark::DoNotOptimize(displays[0].total);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Runs once with one listener and once with ten; comparing the two separates the fixed cost of a
// dispatch from the cost of each further listener.
BENCHMARK(BM_EventCenterDispatch)->Arg(1)->Arg(10);

void BM_EventCenterDispatchPayload(benchmark::State& state) {
  engine::World world(BenchOptions());
  std::vector<Display> displays(10);
  for (auto& d : displays)
    EventCenter::Register<bool>(EventName::ShowUpgradeChickenUI, EventcHandle<bool>(&d, &Display::OnFlag));
  bool show = false;
  // The assignment's value is the payload, so it alternates true, false, true: OnFlag adds 1 on
  // every other dispatch, and five dispatches leave a total of 3.
  for (auto _ : state) EventCenter::Dispatch(EventName::ShowUpgradeChickenUI, show = !show);
  benchmark::DoNotOptimize(displays[0].total);
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_EventCenterDispatchPayload);

}  // namespace

BENCHMARK_MAIN();

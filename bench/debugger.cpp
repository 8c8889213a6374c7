// The game logger's cost per message: format, time prefix, engine log, one file write and flush.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/loop/World.h"
#include "runtime/log/Debugger.h"

namespace {

void BM_DebuggerLogDebug(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "farm-bench-debugger";
  std::filesystem::create_directories(dir);
  engine::WorldOptions options;
  options.persistentDataPath = dir;
  engine::World world(options);
  int n = 0;
  for (auto _ : state) KV::Debugger::LogDebug("[Kolvi] coins {0} level {1}", ++n, 3010101);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DebuggerLogDebug);

void BM_DebuggerLogSwitchedOff(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "farm-bench-debugger";
  engine::WorldOptions options;
  options.persistentDataPath = dir;
  engine::World world(options);
  int n = 0;
  // Log is off by default: only the formatting is paid.
  for (auto _ : state) KV::Debugger::Log("[Kolvi] coins {0} level {1}", ++n, 3010101);
}
BENCHMARK(BM_DebuggerLogSwitchedOff);

}  // namespace

BENCHMARK_MAIN();

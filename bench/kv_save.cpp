// The cost of one focus-loss save of the whole farm in the key/value store: the eight upgrade
// levels and two keys for each of 26 areas, in one save point. FULL waits for the disk on commit,
// OFF does not; the difference is what durability costs per save. Without a save point each of
// the 60 writes would be a durable commit of its own.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/storage/kv/KvSavePoint.h"

using namespace engine::storage;

namespace {

const char* const kLevelNames[] = {"Chicken_CreateEggTime", "Chicken_Number",  "Chicken_Type",     "Worker_Number",
                                   "Worker_MoveSpeed",      "Worker_Capacity", "Player_MoveSpeed", "Player_Capacity"};

std::vector<std::string> AreaKeys(const char* suffix) {
  std::vector<std::string> keys;
  for (int area = 0; area < 26; ++area) keys.push_back(std::to_string(1001 + area) + suffix);
  return keys;
}

void SaveFarm(benchmark::State& state, KvSync sync, bool oneSavePoint) {
  // Under the build folder rather than /tmp, which may be a RAM disk where fsync costs nothing.
  std::filesystem::path dir = std::filesystem::current_path() / "bench-kv-save";
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = DefaultKvPath(dir);
  std::filesystem::remove(path);
  const std::vector<std::string> unlockKeys = AreaKeys(",UnlockState");
  const std::vector<std::string> priceKeys = AreaKeys(",UnlockRemainPrice");

  KvOptions options;
  options.sync = sync;
  {
    KeyValueStore store = KeyValueStore::Open(path, options);
    std::int32_t round = 0;
    for (auto _ : state) {
      ++round;
      std::optional<KvSavePoint> save;
      if (oneSavePoint) save.emplace(store);
      for (const char* name : kLevelNames) store.Set(name, round % 10 + 1);
      for (std::size_t i = 0; i < unlockKeys.size(); ++i) {
        store.Set(unlockKeys[i], (round + static_cast<int>(i)) % 2 == 0);
        store.Set(priceKeys[i], round * 7 + static_cast<std::int32_t>(i));
      }
      if (save) save->Commit();
    }
  }
  state.counters["entries"] = 8 + 2 * 26;
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

void BM_KvSaveFarm_SyncFull(benchmark::State& state) { SaveFarm(state, KvSync::Full, true); }
void BM_KvSaveFarm_SyncOff(benchmark::State& state) { SaveFarm(state, KvSync::Off, true); }
// For comparison: the same 60 writes committed one by one, as without a save point.
void BM_KvSaveFarm_SyncFull_EachWriteCommits(benchmark::State& state) { SaveFarm(state, KvSync::Full, false); }

}  // namespace

BENCHMARK(BM_KvSaveFarm_SyncFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KvSaveFarm_SyncOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KvSaveFarm_SyncFull_EachWriteCommits)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

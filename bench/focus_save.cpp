// What a focus loss costs a full farm: the record (main file, then backup) plus 60 key/value
// entries (8 upgrade levels, 26 areas x 2) in one save point. With the disk flushes the game
// makes, and without them, to show what the flushes cost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/loop/World.h"
#include "platform/storage/files/NoSyncFileOps.h"
#include "platform/storage/kv/KeyValueStore.h"
#include "platform/storage/kv/KvOptions.h"
#include "save/GameSaverStorage.h"
#include "save/records/ObjPlayer.h"

namespace {
using namespace engine::storage;


ObjPlayer FullFarm() {
  ObjPlayer tree;
  tree.name = "Farmer";
  tree.saveTimeStamp = "1766000000000";
  for (int i = 0; i < 30; ++i) tree.bag.CreateItem(2010101 + i, 1000 * i + 17);
  for (int i = 0; i < 10; ++i) tree.levels.CreateLevel(3010101 + i);
  tree.levels.currentLevelID = 3010101;
  return tree;
}

void FocusLossSave(benchmark::State& state, bool flush) {
  const auto dir = std::filesystem::temp_directory_path() / ("farm-bench-focus-" + std::to_string(flush));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::WorldOptions options;
  options.persistentDataPath = dir;
  engine::World world(options);
  GameSaverStorage& storage = GameSaverStorage::Instance();
  storage.Init();
  NoSyncFileOps noSync;
  if (!flush) storage.SetFileOps(noSync);
  KvOptions kvOptions;
  kvOptions.sync = flush ? KvSync::Full : KvSync::Off;
  KeyValueStore kv = KeyValueStore::OpenOrRecreate(DefaultKvPath(dir), kvOptions);
  ObjPlayer tree = FullFarm();
  int round = 0;
  for (auto _ : state) {
    ++round;
    tree.bag.items.front()->count = round;
    storage.Save(&tree);
    kv.BeginSavePoint();
    for (int level = 0; level < 8; ++level) kv.Set("Level_" + std::to_string(level), std::int32_t{round % 10});
    for (int area = 0; area < 26; ++area) {
      kv.Set(std::to_string(area) + ",UnlockState", round % 2 == 0);
      kv.Set(std::to_string(area) + ",UnlockRemainPrice", std::int32_t{round});
    }
    kv.CommitSavePoint();
  }
  storage.SetFileOps(RealFileOps());
}

void BM_FocusLossSave_Flushed(benchmark::State& state) { FocusLossSave(state, true); }
void BM_FocusLossSave_NoFlush(benchmark::State& state) { FocusLossSave(state, false); }
BENCHMARK(BM_FocusLossSave_Flushed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FocusLossSave_NoFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// Saving the record of a full farm (about 30 items, 10 levels) through RecordStore: once with the
// real fsyncs, once with fsync turned into a no-op, to show how much of a save is the cipher and
// key derivation and how much is waiting for the disk.

#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/storage/files/NoSyncFileOps.h"
#include "platform/storage/record/RecordStore.h"

namespace {

using engine::storage::FileOps;
using engine::storage::NoSyncFileOps;
using engine::storage::RecordStore;


// Built from loop indices alone, with a constant time stamp, so every run saves the same content
// and both timings and file size stay comparable.
nlohmann::json FullFarmRecord() {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 30; ++i) {
        items.push_back({{"itemID", 2010101 + i}, {"count", 1000 * i + 17}});
    }
    nlohmann::json levels = nlohmann::json::array();
    for (int i = 0; i < 10; ++i) {
        // The first three levels, 3010101 to 3010103, get state 2 and the other seven 0;
        // currentLevelID below names the third, so keep the two in step.
        levels.push_back({{"levelID", 3010101 + i}, {"score", 40 + i}, {"bestScore", 90 + i}, {"levelState", i < 3 ? 2 : 0}});
    }
    return {{"name", "farmer"},
            {"saveTimeStamp", 1767225600000},
            {"bag", {{"items", items}}},
            {"levels", {{"currentLevelID", 3010103}, {"levels", levels}}},
            {"otherRecord", {{"m_isFirstGame", false}}}};
}

using bench::ScratchFolder;

// Each iteration saves the same record under the same name, with folder, store and record set up
// outside the timing. The caller owns `ops` and must keep it alive until this returns.
void RunSaves(benchmark::State& state, FileOps& ops, bool encoding) {
    ScratchFolder folder;
    RecordStore store(folder.Path(), "bench pass phrase", ops);
    store.SetEncoding(encoding);
    const nlohmann::json record = FullFarmRecord();
    for (auto _ : state) {
        store.Save("SaveData_1", record);
    }
    // Read after the loop, since the file exists only once a save has run, and before `folder`
    // goes out of scope.
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(store.PathOf("SaveData_1")));
}

void BM_SaveFullFarm_RealFsync(benchmark::State& state) {
    RunSaves(state, engine::storage::RealFileOps(), true);
}

void BM_SaveFullFarm_NoFsync(benchmark::State& state) {
    NoSyncFileOps ops;
    RunSaves(state, ops, true);
}

// Set against the NoFsync case above, the difference is what encoding adds, with disk waits absent
// from both.
void BM_SaveFullFarm_PlainJson_NoFsync(benchmark::State& state) {
    NoSyncFileOps ops;
    RunSaves(state, ops, false);
}

// The one save happens before the loop, so only loading is timed.
void BM_LoadFullFarm(benchmark::State& state) {
    ScratchFolder folder;
    RecordStore store(folder.Path(), "bench pass phrase");
    store.Save("SaveData_1", FullFarmRecord());
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Load("SaveData_1"));
    }
}

// Waiting for fsync uses almost no CPU time, so these cases are measured by wall clock.
BENCHMARK(BM_SaveFullFarm_RealFsync)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveFullFarm_NoFsync)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveFullFarm_PlainJson_NoFsync)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadFullFarm)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

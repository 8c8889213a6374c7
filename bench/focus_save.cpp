// What a focus loss costs a full farm: the record (main file, then backup) plus 60 key/value
// entries (8 upgrade levels, 26 areas x 2) in one save point. With the disk flushes the game
// makes, and without them, to show what the flushes cost; and side by side with the disk's floor
// for the same work, to show how much of a durable save is ours.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/loop/World.h"
#include "platform/storage/files/NoSyncFileOps.h"
#include "platform/storage/kv/KeyValueStore.h"
#include "platform/storage/kv/KvOptions.h"
#include "save/GameSaverConstant.h"
#include "save/GameSaverStorage.h"
#include "save/records/ObjPlayer.h"

namespace {
using namespace engine::storage;
using Clock = std::chrono::steady_clock;

KvOptions OptionsFor(bool flush) {
  KvOptions options;
  options.sync = flush ? KvSync::Full : KvSync::Off;
  return options;
}

ObjPlayer FullFarm() {
  ObjPlayer tree;
  tree.name = "Farmer";
  tree.saveTimeStamp = "1766000000000";
  for (int i = 0; i < 30; ++i) tree.bag.CreateItem(2010101 + i, 1000 * i + 17);
  for (int i = 0; i < 10; ++i) tree.levels.CreateLevel(3010101 + i);
  tree.levels.currentLevelID = 3010101;
  return tree;
}

using bench::ScratchFolder;

std::string ReadAll(const std::filesystem::path& path) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("cannot read " + path.string());
  ::close(fd);
  return bytes;
}

// One focus-loss save as the game makes it.
class FocusSave {
 public:
  FocusSave(const std::filesystem::path& dir, bool flush)
      : m_world(engine::WorldOptions{.persistentDataPath = dir}),
        m_kv(KeyValueStore::OpenOrRecreate(DefaultKvPath(dir), OptionsFor(flush))),
        m_tree(FullFarm()) {
    Storage().Init();
    if (!flush) Storage().SetFileOps(m_noSync);
  }
  ~FocusSave() { Storage().SetFileOps(RealFileOps()); }

  void Run() {
    ++m_round;
    m_tree.bag.items.front()->count = m_round;
    Storage().Save(&m_tree);
    m_kv.BeginSavePoint();
    for (int level = 0; level < 8; ++level) m_kv.Set("Level_" + std::to_string(level), std::int32_t{m_round % 10});
    for (int area = 0; area < 26; ++area) {
      m_kv.Set(std::to_string(area) + ",UnlockState", m_round % 2 == 0);
      m_kv.Set(std::to_string(area) + ",UnlockRemainPrice", std::int32_t{m_round});
    }
    m_kv.CommitSavePoint();
  }

 private:
  static GameSaverStorage& Storage() { return GameSaverStorage::Instance(); }

  engine::World m_world;
  NoSyncFileOps m_noSync;
  KeyValueStore m_kv;
  ObjPlayer m_tree;
  int m_round = 0;
};

// The disk's own share of a focus-loss save: the same two file writes of the same sizes, each to a
// fresh file that is fsynced and renamed into place, one folder fsync, and one SQLite commit (WAL,
// synchronous=FULL) of a single row. No JSON, no cipher, no key derivation, no 60 entries.
class DiskFloor {
 public:
  DiskFloor(const std::filesystem::path& dir, std::string mainBytes, std::string backupBytes)
      : m_dir(dir), m_main(std::move(mainBytes)), m_backup(std::move(backupBytes)) {
    if (sqlite3_open((dir / "floor.sqlite3").c_str(), &m_db) != SQLITE_OK) throw std::runtime_error("sqlite open");
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
    Exec("CREATE TABLE IF NOT EXISTS t (k INTEGER PRIMARY KEY, v INTEGER)");
    if (sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO t (k, v) VALUES (1, ?1)", -1, &m_set, nullptr) != SQLITE_OK)
      throw std::runtime_error("sqlite prepare");
  }
  ~DiskFloor() {
    sqlite3_finalize(m_set);
    sqlite3_close(m_db);
  }

  void Run() {
    Replace(m_dir / "floor_main", m_main);
    Replace(m_dir / "floor_backup", m_backup);
    const int folder = ::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || ::fsync(folder) != 0) throw std::runtime_error("folder fsync");
    ::close(folder);
    sqlite3_bind_int(m_set, 1, ++m_round);
    if (sqlite3_step(m_set) != SQLITE_DONE) throw std::runtime_error("sqlite commit");
    sqlite3_reset(m_set);
  }

 private:
  void Exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sql);
  }
  static void Replace(const std::filesystem::path& target, const std::string& bytes) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
      throw std::runtime_error("floor write of " + target.string());
    ::close(fd);
    if (::rename(temporary.c_str(), target.c_str()) != 0) throw std::runtime_error("floor rename");
  }

  std::filesystem::path m_dir;
  std::string m_main, m_backup;
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_set = nullptr;
  int m_round = 0;
};

void FocusLossSave(benchmark::State& state, bool flush) {
  const ScratchFolder folder("bench-focus-save-" + std::to_string(flush));
  FocusSave save(folder.Path(), flush);
  for (auto _ : state) save.Run();
}

// The save and the floor take turns, so both meet the disk in the same state; the iteration time
// is the save's, the counters give the floor and the save's multiple of it.
void BM_FocusLossSave_VsDiskFloor(benchmark::State& state) {
  const ScratchFolder folder("bench-focus-save-floor");
  const std::filesystem::path& dir = folder.Path();
  FocusSave save(dir, true);
  save.Run();
  DiskFloor floor(dir, ReadAll(dir / GameSaverConstant::g_identifier),
                  ReadAll(dir / GameSaverConstant::g_identifierBackUp));
  floor.Run();
  Clock::duration saveTime{}, floorTime{};
  for (auto _ : state) {
    const auto start = Clock::now();
    save.Run();
    const auto middle = Clock::now();
    floor.Run();
    const auto end = Clock::now();
    saveTime += middle - start;
    floorTime += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = std::chrono::duration<double, std::milli>(floorTime).count() / iterations;
  state.counters["save_ms"] = std::chrono::duration<double, std::milli>(saveTime).count() / iterations;
  state.counters["ratio"] = std::chrono::duration<double>(saveTime) / std::chrono::duration<double>(floorTime);
}

void BM_FocusLossSave_Flushed(benchmark::State& state) { FocusLossSave(state, true); }
void BM_FocusLossSave_NoFlush(benchmark::State& state) { FocusLossSave(state, false); }
BENCHMARK(BM_FocusLossSave_Flushed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FocusLossSave_NoFlush)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FocusLossSave_VsDiskFloor)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();

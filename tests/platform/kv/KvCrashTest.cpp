// The store's durability: every commit waits for the disk, and a process killed at any point of
// a save point (the commit, or the write-back of the log when the store closes) leaves the whole
// previous save or the whole new one.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "FaultyVfs.h"
#include "platform/storage/kv/KvSavePoint.h"
#include "support/TempDir.h"
#include "support/BrowserBuild.h"

using namespace engine::storage;
namespace fs = std::filesystem;

namespace {

constexpr int kEntries = 60;

KvOptions Faulty() {
  KvOptions options;
  options.vfs = kvtest::FaultyVfs::kName;
  return options;
}

void WriteSave(KeyValueStore& store, std::int32_t generation) {
  KvSavePoint save(store);
  for (int i = 0; i < kEntries; ++i) store.Set("entry " + std::to_string(i), generation);
  save.Commit();
}

// The generation every entry holds, or -1 when they disagree (a torn save) or one is missing.
std::int32_t GenerationOf(const KeyValueStore& store) {
  const std::optional<std::int32_t> first = store.GetInt32("entry 0");
  if (!first) return -1;
  for (int i = 1; i < kEntries; ++i) {
    if (store.GetInt32("entry " + std::to_string(i)) != first) return -1;
  }
  return *first;
}

std::string JournalMode(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::string mode;
  sqlite3_exec(
      db, "PRAGMA journal_mode",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "";
        return 0;
      },
      &mode, nullptr);
  sqlite3_close(db);
  return mode;
}

}  // namespace

// WAL with synchronous=FULL: the commit itself syncs the log. (With NORMAL it would not, and the
// last save could be lost to a power cut.)
TEST(KvDurability, TheStoreKeepsAWriteAheadLogThatEveryCommitSyncs) {
  kvtest::FaultyVfs::Install();
  farmtest::TempDir dir;
  const fs::path path = dir / "kv.sqlite3";
  KeyValueStore store = KeyValueStore::Open(path, Faulty());
  WriteSave(store, 1);
  EXPECT_EQ(JournalMode(path), "wal");

  store.BeginSavePoint();
  for (int i = 0; i < kEntries; ++i) store.Set("entry " + std::to_string(i), 2);
  kvtest::FaultyVfs::Heal();  // counts from here
  store.CommitSavePoint();
  EXPECT_GE(kvtest::FaultyVfs::Syncs(), 1);
  EXPECT_EQ(GenerationOf(KeyValueStore::Open(path)), 2);
}

// A child process opens the store, then dies by SIGKILL at the nth disk operation (or lock of the
// log's index) of a save point and the close after it, for every n until the child gets through.
// Whatever it left, a fresh open finds every entry of the old save or every entry of the new one.
TEST(KvDurability, AProcessKilledAtAnyPointOfASavePointLeavesTheWholeOldOrTheWholeNewSave) {
  FARM_SKIP_IN_BROWSER_BUILD("a child process to kill (fork)");
  kvtest::FaultyVfs::Install();
  farmtest::TempDir dir;
  const fs::path path = dir / "kv.sqlite3";
  int oldSeen = 0;
  int newSeen = 0;
  bool childGotThrough = false;
  for (int killAt = 1; killAt < 5000 && !childGotThrough; ++killAt) {
    SCOPED_TRACE("killed at operation " + std::to_string(killAt));
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix);
    {
      KeyValueStore store = KeyValueStore::Open(path);
      WriteSave(store, 1);
    }

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // No gtest here: only the exit status speaks.
      try {
        KeyValueStore store = KeyValueStore::Open(path, Faulty());
        kvtest::FaultyVfs::KillAt(killAt);
        WriteSave(store, 2);
      } catch (...) {
        _exit(3);
      }
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0) << "the save failed in the child without being killed";
      childGotThrough = true;
    } else {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    }

    const std::int32_t generation = GenerationOf(KeyValueStore::Open(path));
    ASSERT_TRUE(generation == 1 || generation == 2) << "a torn or lost save: generation " << generation;
    if (childGotThrough) {
      EXPECT_EQ(generation, 2);
    } else {
      ++(generation == 1 ? oldSeen : newSeen);
    }
  }
  EXPECT_TRUE(childGotThrough);
  // Killed before the commit reached the log, and after it (while the log was written back).
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
}

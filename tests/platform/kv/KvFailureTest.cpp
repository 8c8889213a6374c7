// A damaged file is refused with its path and can be replaced by an empty store; a disk that
// fails under a save leaves the previous save whole and the store usable.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FaultyVfs.h"
#include "platform/storage/kv/KvSavePoint.h"
#include "support/TempDir.h"
#include "support/BrowserBuild.h"

using namespace engine::storage;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A real store file with enough entries to span several pages.
std::string ValidStoreBytes(const fs::path& scratch) {
  {
    // The scope closes the store before the bytes are read. Until then, part of the data may sit
    // in the write-ahead log and not in this file.
    KeyValueStore store = KeyValueStore::Open(scratch);
    KvSavePoint save(store);
    // The values alone take 16,000 bytes, so with 4096-byte pages the damages below find pages
    // beyond the first to hit.
    for (int i = 0; i < 400; ++i) store.Set("key " + std::to_string(i), std::string(40, 'v'));
    save.Commit();
  }
  return ReadAll(scratch);
}

// A valid SQLite file whose "kv" table has some other shape.
void WriteForeignDatabase(const fs::path& path) {
  sqlite3* db = nullptr;
  // An ASSERT returns from this helper only; the calling test goes on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The file itself is sound, so only a look at the table's columns can tell that it is not a
  // store.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv (a, b); INSERT INTO kv VALUES (1, 2);", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

struct Damage {
  const char* name;
  std::string (*make)(const std::string& valid);
};

// The damages range from no database at all to files whose beginning still looks right. The cut
// adds 100 bytes to the half so that it ends inside a page: a file of 20,480 bytes would be cut to
// 10,340, which is 2,148 bytes into its third 4096-byte page.
const Damage kDamages[] = {
    {"text file", [](const std::string&) { return std::string("this is not a database at all, just some text\n"); }},
    {"header kept, pages overwritten",
     [](const std::string& valid) {
       std::string bad = valid;
       // Starts at 100 because SQLite's file header takes the first 100 bytes; the file still
       // identifies itself as a database, but its pages are nonsense.
       for (std::size_t i = 100; i < bad.size(); ++i) bad[i] = static_cast<char>(i * 37);
       return bad;
     }},
    {"one btree page overwritten",
     [](const std::string& valid) {
       std::string bad = valid;
       std::size_t page = 4096;  // the second page: the table's btree, past the schema page
       // Covers the start of the page, where its type byte is, and 0xff is no valid page type. The
       // header and the schema page stay whole, so the damage shows only when the table's own page
       // is read.
       for (std::size_t i = 0; i < 64 && page + i < bad.size(); ++i) bad[page + i] = '\xff';
       return bad;
     }},
    {"cut in half", [](const std::string& valid) { return valid.substr(0, valid.size() / 2 + 100); }},
};

}  // namespace

TEST(KvDamagedFile, IsRefusedNamingThePathAndRecreatedEmpty) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    farmtest::TempDir dir;
    const std::string valid = ValidStoreBytes(dir / "scratch.sqlite3");
    const fs::path path = dir / "kv.sqlite3";
    const std::string bad = damage.make(valid);
    WriteAll(path, bad);

    try {
      KeyValueStore::Open(path);
      ADD_FAILURE() << "the damaged file was opened";
    } catch (const KvDamagedError& e) {
      // The path must be in the message. An exception of another type is not caught here and fails
      // the test.
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }

    std::vector<std::string> log;
    // The line arrives as a string_view, so it is copied into the vector rather than kept as a
    // view.
    KeyValueStore store = KeyValueStore::OpenOrRecreate(path, {}, [&](std::string_view line) { log.emplace_back(line); });
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(ReadAll(dir / "kv.sqlite3.corrupt"), bad) << "the damaged file is kept aside as it was";
    EXPECT_FALSE(log.empty());
    store.Set("after", 1);
    // Reads through a second connection while the first is still open, which shows that the value
    // reached the new file at the original path.
    EXPECT_EQ(KeyValueStore::Open(path).GetInt32("after"), 1);
  }
}

TEST(KvDamagedFile, ForeignTableIsRefusedAndALeftoverJournalDoesNotReachTheFreshFile) {
  farmtest::TempDir dir;
  const fs::path path = dir / "kv.sqlite3";
  WriteForeignDatabase(path);
  EXPECT_THROW(KeyValueStore::Open(path), KvDamagedError);

  // SQLite takes a file with this suffix for the database's rollback journal. One left from the
  // old file must not be applied to the new one.
  WriteAll(dir / "kv.sqlite3-journal", std::string(2048, '\x5a'));
  KeyValueStore store = KeyValueStore::OpenOrRecreate(path);
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_TRUE(fs::exists(dir / "kv.sqlite3.corrupt"));
  store.Set("after", 1);
  EXPECT_FALSE(fs::exists(dir / "kv.sqlite3-journal"));
  EXPECT_EQ(KeyValueStore::Open(path).GetInt32("after"), 1);
}

// Another process holding the file is no sign of damage: the player's save must stay in place.
TEST(KvDamagedFile, LockedFileIsNotMovedAside) {
  farmtest::TempDir dir;
  const fs::path path = dir / "kv.sqlite3";
  // The temporary store closes at the end of this statement, so the holder below is the only
  // connection.
  KeyValueStore::Open(path).Set("Chicken_Number", 4);

  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  // Under a write-ahead log, BEGIN EXCLUSIVE alone still lets other connections read. The
  // exclusive locking mode keeps them out as well.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  try {
    KeyValueStore::OpenOrRecreate(path);
    ADD_FAILURE() << "opened a file locked by another connection";
  } catch (const KvDamagedError& e) {
    ADD_FAILURE() << "a locked file was taken for damage: " << e.what();
  } catch (const KvError& e) {
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
  }
  // The lock has to go before the checks below, or reopening the store would be refused as well.
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  EXPECT_FALSE(fs::exists(dir / "kv.sqlite3.corrupt"));
  EXPECT_EQ(KeyValueStore::Open(path).GetInt32("Chicken_Number"), 4);
}

TEST(KvDamagedFile, UnopenablePathFailsEvenWithRecreate) {
  farmtest::TempDir dir;
  // With the folder missing there is no file to move aside and no place for a new one, so
  // recreating cannot help and the error has to reach the caller.
  const fs::path path = dir / "no such folder" / "kv.sqlite3";
  try {
    KeyValueStore::OpenOrRecreate(path);
    FAIL() << "opened a store in a missing folder";
  } catch (const KvError& e) {
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
  }
}

// The store is a file of the game's data folder: a link in its place is not followed (the file it
// points at stays as it was) and a FIFO is not waited on; neither counts as damage to start afresh
// over.
TEST(KvDamagedFile, ALinkOrAFifoInPlaceOfTheStoreIsRefusedUntouched) {
  FARM_SKIP_IN_BROWSER_BUILD("makes a FIFO");
  farmtest::TempDir dir;
  const fs::path outside = dir / "outside.sqlite3";
  KeyValueStore::Open(outside).Set("Chicken_Number", 4);
  const std::string before = ReadAll(outside);
  const fs::path link = dir / "link.sqlite3";
  fs::create_symlink(outside, link);
  const fs::path fifo = dir / "fifo.sqlite3";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path linkedLog = dir / "linked-log.sqlite3";
  fs::create_symlink(outside, dir / "linked-log.sqlite3-wal");  // the write-ahead log would go through it
  for (const fs::path& path : {link, fifo, linkedLog}) {
    SCOPED_TRACE(path.filename().string());
    try {
      KeyValueStore::OpenOrRecreate(path);
      ADD_FAILURE() << "opened a store that is not a regular file";
    } catch (const KvDamagedError& e) {
      ADD_FAILURE() << "treated as damage: " << e.what();
    } catch (const KvError& e) {
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(ReadAll(outside), before);
}

namespace {

class KvDiskFailure : public testing::Test {
 protected:
  void SetUp() override { kvtest::FaultyVfs::Install(); }
  // The fault plan is global; a test that stops early at an ASSERT would otherwise leave its fault
  // armed for the next one.
  void TearDown() override { kvtest::FaultyVfs::Heal(); }

  static KvOptions Faulty() {
    KvOptions options;
    options.vfs = kvtest::FaultyVfs::kName;
    return options;
  }

  static void WriteSave(KeyValueStore& store, std::int32_t generation) {
    KvSavePoint save(store);
    for (int i = 0; i < 60; ++i) store.Set("entry " + std::to_string(i), generation);
    save.Commit();
  }

  static void ExpectGeneration(const KeyValueStore& store, std::int32_t generation) {
    for (int i = 0; i < 60; ++i) {
      // Stops at the first wrong entry, so a torn save gives one message, not sixty.
      ASSERT_EQ(store.GetInt32("entry " + std::to_string(i)), generation) << "entry " << i;
    }
  }

  farmtest::TempDir m_dir;
  // Built from m_dir, so it has to be declared after it.
  fs::path m_path = m_dir / "kv.sqlite3";
};

}  // namespace

// Fail each disk operation of a commit in turn, once or from then on: the commit reports the
// failure, nothing of the save shows (now or after reopening), and the next save works.
TEST_F(KvDiskFailure, FailedCommitLeavesThePreviousSaveWholeAndTheStoreUsable) {
  for (bool persistent : {false, true}) {
    bool committedWithoutFault = false;
    int failedCommits = 0;
    // Runs until n passes the commit's last operation: if a commit makes 5, then n = 1 to 5 fail
    // and n = 6 ends the loop. The limit of 200 only stops a loop that never gets there, which the
    // check after it reports.
    for (int n = 1; n < 200 && !committedWithoutFault; ++n) {
      SCOPED_TRACE((persistent ? "failing from operation " : "failing operation ") + std::to_string(n));
      fs::remove(m_path);
      KeyValueStore store = KeyValueStore::Open(m_path, Faulty());
      WriteSave(store, 1);

      store.BeginSavePoint();
      for (int i = 0; i < 60; ++i) store.Set("entry " + std::to_string(i), 2);
      // Armed after the Set calls, so operation 1 is the first one that the commit itself makes.
      kvtest::FaultyVfs::FailAt(n, persistent);
      bool threw = false;
      try {
        store.CommitSavePoint();
      } catch (const KvError&) {
        threw = true;
      }
      // Has to be read before Heal, which resets the flag.
      const bool failed = kvtest::FaultyVfs::Failed();
      kvtest::FaultyVfs::Heal();
      if (!failed) {
        // n is past the commit's last operation: the commit ran clean.
        EXPECT_FALSE(threw);
        ExpectGeneration(store, 2);
        committedWithoutFault = true;
        continue;
      }
      ASSERT_TRUE(threw) << "a failed disk operation was reported as success";
      ++failedCommits;
      // A failed commit must close the save point by itself; the test makes no rollback call.
      EXPECT_EQ(store.SavePointDepth(), 0);
      ExpectGeneration(store, 1);
      ExpectGeneration(KeyValueStore::Open(m_path), 1);

      // Uses 3 rather than 2, so a value left over from the failed save cannot pass for this one.
      WriteSave(store, 3);
      ExpectGeneration(KeyValueStore::Open(m_path), 3);
    }
    EXPECT_TRUE(committedWithoutFault);
    // If the store ignored the chosen VFS, n = 1 would already commit without a fault and this
    // count would stay at 0.
    EXPECT_GT(failedCommits, 2) << "the commit did not reach the disk through the faulty VFS";
  }
}

TEST_F(KvDiskFailure, FailedWriteInsideASavePointDropsTheWholeSavePoint) {
  KeyValueStore store = KeyValueStore::Open(m_path, Faulty());
  WriteSave(store, 1);
  {
    KvSavePoint save(store);
    store.Set("entry 0", 2);
    store.Set("entry 1", 2);
    // Persistent, so a repeated attempt at the same operation fails too.
    kvtest::FaultyVfs::FailAt(1, true);
    // Big enough to spill to disk inside the transaction, where the fault hits.
    EXPECT_THROW(
        for (int i = 0; i < 4000; ++i) store.Set("filler " + std::to_string(i), std::string(4000, 'f')), KvError);
    // The disk works again from here, so the two errors expected below come from the store
    // remembering the failed save point, not from a new fault.
    kvtest::FaultyVfs::Heal();
    // A caller that swallowed the error cannot save the rest of the save point.
    EXPECT_THROW(store.Set("entry 2", 2), KvError);
    EXPECT_THROW(save.Commit(), KvError);
  }
  EXPECT_EQ(store.SavePointDepth(), 0);
  // Entries 0 and 1 were set to 2 before the fault, so reading 1 everywhere shows that the earlier
  // writes were dropped along with the one that failed.
  ExpectGeneration(store, 1);
  ExpectGeneration(KeyValueStore::Open(m_path), 1);
  WriteSave(store, 4);
  ExpectGeneration(KeyValueStore::Open(m_path), 4);
}

TEST_F(KvDiskFailure, FailedSingleWriteThrowsAndTheNextOneWorks) {
  KeyValueStore store = KeyValueStore::Open(m_path, Faulty());
  store.Set("Vibrate", true);
  kvtest::FaultyVfs::FailAt(1, true);
  // No save point is open, so this one Set has to reach the disk by itself and report the failure
  // directly.
  EXPECT_THROW(store.Set("Vibrate", false), KvError);
  kvtest::FaultyVfs::Heal();
  // The store that saw the failure must still give the old value, not the one it could not write.
  EXPECT_EQ(store.GetBool("Vibrate"), true);
  store.Set("Vibrate", false);
  EXPECT_EQ(KeyValueStore::Open(m_path).GetBool("Vibrate"), false);
}

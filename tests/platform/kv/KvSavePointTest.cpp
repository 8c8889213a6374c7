// A save point is one transaction: all of its writes reach the file, or none do.

#include <gtest/gtest.h>

#include <string>

#include "platform/storage/kv/KvSavePoint.h"
#include "support/TempDir.h"

using namespace engine::storage;

namespace {

// The whole farm as the game saves it on focus loss: eight levels and two keys per area.
void WriteFarm(KeyValueStore& store, std::int32_t level) {
  for (int i = 0; i < 8; ++i) store.Set("level" + std::to_string(i), level);
  for (int area = 0; area < 26; ++area) {
    store.Set(std::to_string(area) + ",UnlockState", level % 2 == 1);
    store.Set(std::to_string(area) + ",UnlockRemainPrice", level * 100 + area);
  }
}

// The farm is wholly at one level, or the test fails naming the first entry that differs.
void ExpectFarmAt(const KeyValueStore& store, std::int32_t level) {
  for (int i = 0; i < 8; ++i) ASSERT_EQ(store.GetInt32("level" + std::to_string(i)), level) << "level" << i;
  for (int area = 0; area < 26; ++area) {
    ASSERT_EQ(store.GetBool(std::to_string(area) + ",UnlockState"), level % 2 == 1) << "area " << area;
    ASSERT_EQ(store.GetInt32(std::to_string(area) + ",UnlockRemainPrice"), level * 100 + area) << "area " << area;
  }
}

}  // namespace

TEST(KvSavePoint, CommittedSaveIsSeenAfterReopenAndPendingWritesAreReadable) {
  farmtest::TempDir dir;
  const auto path = dir / "kv.sqlite3";
  {
    KeyValueStore store = KeyValueStore::Open(path);
    KvSavePoint save(store);
    WriteFarm(store, 3);
    ExpectFarmAt(store, 3);  // reads see the pending writes
    save.Commit();
    EXPECT_EQ(store.SavePointDepth(), 0);
  }
  ExpectFarmAt(KeyValueStore::Open(path), 3);
}

TEST(KvSavePoint, LeavingWithoutCommitKeepsThePreviousSave) {
  farmtest::TempDir dir;
  const auto path = dir / "kv.sqlite3";
  KeyValueStore store = KeyValueStore::Open(path);
  {
    KvSavePoint save(store);
    WriteFarm(store, 1);
    save.Commit();
  }

  // An exception halfway through a save unwinds through the guard.
  try {
    KvSavePoint save(store);
    store.Set("level0", 2);
    store.Set("5,UnlockState", false);
    throw std::runtime_error("the game failed mid-save");
  } catch (const std::runtime_error&) {
  }
  ExpectFarmAt(store, 1);
  ExpectFarmAt(KeyValueStore::Open(path), 1);

  // A rollback drops keys that the save point added, too.
  store.BeginSavePoint();
  store.Set("new key", 1);
  EXPECT_TRUE(store.Delete("level7"));
  store.RollbackSavePoint();
  EXPECT_FALSE(store.Has("new key"));
  ExpectFarmAt(store, 1);
}

TEST(KvSavePoint, ClosingTheStoreWithAnOpenSavePointSavesNothingOfIt) {
  farmtest::TempDir dir;
  const auto path = dir / "kv.sqlite3";
  {
    KeyValueStore store = KeyValueStore::Open(path);
    WriteFarm(store, 1);  // outside a save point: each write commits at once
    store.BeginSavePoint();
    WriteFarm(store, 2);
  }  // closed mid-save, as when the process is stopped
  ExpectFarmAt(KeyValueStore::Open(path), 1);
}

TEST(KvSavePoint, NestedSavePointsCommitOnlyWithTheOutermost) {
  farmtest::TempDir dir;
  const auto path = dir / "kv.sqlite3";
  KeyValueStore store = KeyValueStore::Open(path);
  store.BeginSavePoint();
  store.Set("outer", 1);
  store.BeginSavePoint();
  store.Set("dropped", 2);
  store.RollbackSavePoint();
  store.BeginSavePoint();
  store.Set("inner", 3);
  store.CommitSavePoint();
  EXPECT_EQ(store.SavePointDepth(), 1);
  // Not durable yet: another connection does not see the inner commit.
  EXPECT_FALSE(KeyValueStore::Open(path).Has("inner"));
  store.CommitSavePoint();

  KeyValueStore reopened = KeyValueStore::Open(path);
  EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"inner", "outer"}));
  EXPECT_THROW(store.CommitSavePoint(), KvError);  // none open any more
}

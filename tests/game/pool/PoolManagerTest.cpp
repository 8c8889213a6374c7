/*
 * Exercises the static registry that maps a name to a typed pool. The tests cover the three ways a
 * lookup can end (found, missing, held for another type), what creating a name twice does, and how
 * removing one pool differs from clearing the registry. The registry is shared state, so the tests
 * run inside a world fixture, and the last one shows that a new world begins with it empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/pool/PoolManager.h"
#include "support/TestWorld.h"

namespace {

// Two unrelated empty types are enough here, since the registry tells pools apart by name and
// element type.
struct Egg {};
struct Coin {};

class PoolManagerTest : public farmtest::WorldTest {};

TEST_F(PoolManagerTest, GetPoolOfAMissingNameFailsWithItsExactMessage) {
  try {
    Utils::PoolManager::GetPool<Egg>("EggBlue");
    ADD_FAILURE() << "no error";
  } catch (const Utils::PoolNotFoundError& e) {
    EXPECT_STREQ(e.what(), "The object pool cannot be found！EggBlue");
  }
  // Starts out non-null so that the check below proves a miss overwrites the caller's pointer with
  // null.
  std::shared_ptr<Utils::Pool<Egg>> pool = std::make_shared<Utils::Pool<Egg>>("x", nullptr);
  EXPECT_FALSE(Utils::PoolManager::TryGetPool<Egg>("EggBlue", pool));
  EXPECT_EQ(pool, nullptr);
  EXPECT_FALSE(Utils::PoolManager::RemovePool<Egg>("EggBlue"));
  try {
    Utils::PoolManager::GetPool<Egg>("");
    ADD_FAILURE() << "an empty name is a missing name";
  } catch (const Utils::PoolNotFoundError& e) {
    EXPECT_STREQ(e.what(), "The object pool cannot be found！");
  }
}

TEST_F(PoolManagerTest, CreatingAgainKeepsThePoolAndTakesTheNewFactory) {
  Egg first, second;
  auto pool = Utils::PoolManager::CreatePool<Egg>("Egg", [&] { return &first; });
  auto again = Utils::PoolManager::CreatePool<Egg>("Egg", [&] { return &second; });
  EXPECT_EQ(pool, again);
  EXPECT_EQ(Utils::PoolManager::GetPool<Egg>("Egg"), pool);
  // The pool holds no objects yet, so Get has to call the factory; getting second back shows that
  // the later factory replaced the first.
  EXPECT_EQ(pool->Get(), &second);
  EXPECT_EQ(pool->PoolName(), "Egg");
}

TEST_F(PoolManagerTest, ANameHeldForAnotherTypeIsATypeErrorNotAbsence) {
  Utils::PoolManager::CreatePool<Egg>("Shared", nullptr);
  std::shared_ptr<Utils::Pool<Coin>> pool;
  // Even the Try form throws here: returning false would tell the caller that the name is free,
  // when CreatePool would fail on it as well.
  EXPECT_THROW(Utils::PoolManager::TryGetPool<Coin>("Shared", pool), Utils::PoolTypeError);
  EXPECT_THROW(Utils::PoolManager::GetPool<Coin>("Shared"), Utils::PoolTypeError);
  EXPECT_THROW(Utils::PoolManager::CreatePool<Coin>("Shared", nullptr), Utils::PoolTypeError);
}

TEST_F(PoolManagerTest, RemovePoolEmptiesItWithoutCallbacksAndClearForgetsEverything) {
  Egg e1, e2;
  auto pool = Utils::PoolManager::CreatePool<Egg>("Egg", nullptr);
  // The flag picks the list: true adds to the active objects, false to the sleeping ones. Removal
  // has to empty both, which gives the 2 callbacks counted below.
  pool->Add(&e1, true);
  pool->Add(&e2, false);
  int cleared = 0;
  pool->OnClear = [&] { ++cleared; };
  EXPECT_TRUE(Utils::PoolManager::RemovePool<Egg>("Egg"));
  EXPECT_EQ(pool->AllCount(), 0);
  EXPECT_EQ(cleared, 2) << "only the pool-wide callback is set, and it still runs per object";
  EXPECT_THROW(Utils::PoolManager::GetPool<Egg>("Egg"), Utils::PoolNotFoundError);

  auto kept = Utils::PoolManager::CreatePool<Egg>("Kept", nullptr);
  kept->Add(&e1, true);
  // Unlike RemovePool, Clear drops the registry's entries and leaves the pools' contents alone, so
  // a pool that a caller still holds keeps its objects.
  Utils::PoolManager::Clear();
  EXPECT_TRUE(Utils::PoolManager::Pools().empty());
  EXPECT_EQ(kept->ActiveCount(), 1) << "the pooled objects are not touched";
}

TEST_F(PoolManagerTest, ANewWorldStartsWithoutPools) {
  Utils::PoolManager::CreatePool<Egg>("Egg", nullptr);
  // The old world is destroyed before the next is built, so the two never exist side by side.
  world_.reset();
  engine::WorldOptions options;
  options.persistentDataPath = dataPath();
  world_ = std::make_unique<engine::World>(options);
  EXPECT_TRUE(Utils::PoolManager::Pools().empty());
}

}  // namespace

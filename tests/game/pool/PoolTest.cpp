/*
 * Tests the plain pool on its own, without game objects. A pool keeps a sleeping and an active
 * list: Get moves the oldest sleeping object to the active list or asks the factory for a new one,
 * Recycle moves it back, and Clear forgets it. The tests pin down the order of each operation,
 * since callers see it through reuse and callbacks, and what happens to objects the pool does not
 * hold.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/pool/Pool.h"

namespace {

struct Item {
  int id;
};

// A pool whose factory numbers its objects; the fixture owns them, as a scene would.
class PoolTest : public ::testing::Test {
 protected:
  // Held by pointer, so the addresses given to the pool stay valid when the vector grows.
  std::vector<std::unique_ptr<Item>> owned;
  Utils::Pool<Item> pool{"Item", [this] {
                           // The size is read before the push, so ids count from 0 and an id is
                           // also the item's index here.
                           owned.push_back(std::make_unique<Item>(Item{static_cast<int>(owned.size())}));
                           return owned.back().get();
                         }};
  static std::vector<int> Ids(const std::vector<Item*>& items) {
    std::vector<int> out;
    for (const Item* i : items) out.push_back(i->id);
    return out;
  }
};

TEST_F(PoolTest, TheFirstRetiredIsTheFirstReused) {
  Item* a = pool.Get();
  Item* b = pool.Get();
  Item* c = pool.Get();
  std::vector<int> got;
  pool.Recycle(b);
  pool.Recycle(c);
  pool.Recycle(a);
  EXPECT_EQ(Ids(pool.SleepList()), (std::vector<int>{1, 2, 0}));
  // Retired as 1, 2, 0 and handed out in that same order, so the sleeping list is a queue.
  for (int i = 0; i < 3; ++i) pool.Get([&](Item* it) { got.push_back(it->id); });
  EXPECT_EQ(got, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(owned.size(), 3u) << "reuse must not create";
  EXPECT_EQ(pool.Get()->id, 3);
  EXPECT_EQ(Ids(pool.ActiveList()), (std::vector<int>{1, 2, 0, 3}));
  EXPECT_EQ(pool.AllCount(), 4);
}

TEST_F(PoolTest, RecycleAllRetiresTheLastHandedOutFirst) {
  for (int i = 0; i < 3; ++i) pool.Get();
  std::vector<int> order;
  int poolWide = 0;
  pool.OnRecycle = [&] { ++poolWide; };
  // Active 0, 1, 2 are retired from the back, which leaves them sleeping as 2, 1, 0; the next Get
  // therefore returns 2.
  pool.RecycleAll([&](Item* it) { order.push_back(it->id); });
  EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(poolWide, 3);
  EXPECT_EQ(pool.ActiveCount(), 0);
  EXPECT_EQ(pool.Get()->id, 2);
  EXPECT_EQ(pool.Get()->id, 1);
}

TEST_F(PoolTest, RecyclingOrClearingWhatThePoolDoesNotHoldChangesNothing) {
  Item stranger{99};
  Item* a = pool.Get();
  int calls = 0;
  pool.OnRecycle = [&] { ++calls; };
  pool.OnClear = [&] { ++calls; };
  const auto count = [&](Item*) { ++calls; };
  pool.Recycle(&stranger, count);
  pool.Recycle(nullptr, count);
  pool.Clear(&stranger, count);
  pool.Clear(nullptr, count);
  // The one call that does something: it runs the pool-wide and the per-call callback once each,
  // hence 2.
  pool.Recycle(a, count);
  EXPECT_EQ(calls, 2);
  pool.Recycle(a, count);  // already sleeping: a second retire is ignored
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(pool.SleepCount(), 1);
  EXPECT_EQ(pool.ActiveCount(), 0);
}

TEST_F(PoolTest, AddChecksOnlyTheChosenList) {
  Item x{50};
  EXPECT_FALSE(pool.Add(nullptr, true));
  EXPECT_TRUE(pool.Add(&x, true));
  EXPECT_FALSE(pool.Add(&x, true));
  // Already active, yet accepted as sleeping, since Add looks for duplicates in the target list
  // alone. The item is then counted twice.
  EXPECT_TRUE(pool.Add(&x, false));
  EXPECT_EQ(pool.AllCount(), 2);
  EXPECT_EQ(pool.Get(), &x) << "an added sleeping object is handed out before anything is made";
  EXPECT_TRUE(owned.empty());

  // Listed in both lists, then retired: it sleeps once, so it goes to one owner only.
  Item y{51};
  pool.Add(&y, false);
  pool.Add(&y, true);
  // Sleeping and active at once, y must not gain a second sleeping entry here, or two later Gets
  // would hand the same object to two owners.
  pool.Recycle(&y);
  EXPECT_EQ(pool.SleepCount(), 1);
  EXPECT_EQ(pool.Get(), &y);
  EXPECT_NE(pool.Get(), &y);
}

TEST_F(PoolTest, ClearForgetsSleepingBeforeActiveAndClearAllGoesBackToFront) {
  for (int i = 0; i < 4; ++i) pool.Get();
  pool.Recycle(owned[0].get());
  pool.Recycle(owned[2].get());
  // Sleeping 0, 2; active 1, 3.
  std::vector<int> order;
  int poolWide = 0;
  pool.OnClear = [&] { ++poolWide; };
  pool.ClearAll([&](Item* it) { order.push_back(it->id); });
  // The sleeping list 0, 2 goes first from its back, then the active list 1, 3 from its back.
  EXPECT_EQ(order, (std::vector<int>{2, 0, 3, 1}));
  EXPECT_EQ(poolWide, 4);
  EXPECT_EQ(pool.AllCount(), 0);

  Item y{7};
  pool.Add(&y, true);
  pool.Add(&y, false);
  // One Clear removes one entry: y stays active after its sleeping entry is gone.
  pool.Clear(&y);
  EXPECT_EQ(pool.SleepCount(), 0) << "the sleeping entry goes first";
  EXPECT_EQ(pool.ActiveCount(), 1);
}

TEST(PoolWithoutFactory, HandsOutNothingAndRecordsNothing) {
  Utils::Pool<Item> none("None", nullptr);
  EXPECT_EQ(none.Get(), nullptr);
  // A factory may also return null; that must not put a null entry on the active list.
  Utils::Pool<Item> empty("Empty", [] { return static_cast<Item*>(nullptr); });
  EXPECT_EQ(empty.Get(), nullptr);
  EXPECT_EQ(empty.AllCount(), 0);
  EXPECT_EQ(empty.PoolName(), "Empty");
}

}  // namespace

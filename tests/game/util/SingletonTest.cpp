/*
 * Races eight threads to the first use of a singleton and checks that one object is built and
 * handed to all of them. The constructor counts itself in a global and is slow on purpose, while a
 * shared flag holds the threads back so that their first calls overlap.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "runtime/singleton/Singleton.h"
#include "support/TestWorld.h"
#include "support/BrowserBuild.h"

namespace {

std::atomic<int> g_constructed{0};

class SlowService : public KV::Singleton<SlowService> {
 public:
  SlowService() {
    ++g_constructed;
    // Widen the window in which a second unguarded creation would slip in.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
};

class SingletonTest : public farmtest::WorldTest {};

TEST_F(SingletonTest, ThreadsAskingAtOnceGetTheOneInstance) {
  FARM_SKIP_IN_BROWSER_BUILD("threads");
  g_constructed = 0;
  constexpr int kThreads = 8;
  std::vector<SlowService*> seen(kThreads, nullptr);
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      // Each thread writes its own element of a vector sized beforehand, so no lock is needed; the
      // joins come before the reads.
      seen[i] = &SlowService::Instance();
    });
  go = true;
  for (auto& t : threads) t.join();
  EXPECT_EQ(g_constructed.load(), 1);
  for (SlowService* s : seen) EXPECT_EQ(s, seen[0]);
  EXPECT_EQ(&SlowService::Instance(), seen[0]);
}

}  // namespace

#include "FaultyVfs.h"

#include <csignal>

#include "support/ShimVfs.h"

namespace kvtest {

namespace {

using testvfs::ShimOp;

// FailAt fills the first four fields by position, so their order matters; KillAt names its field.
// The defaults mean no fault.
struct Plan {
  int failAt = 0;  // 0: never
  bool persistent = false;
  int operations = 0;
  bool failed = false;
  int killAt = 0;  // 0: never
  int killPoints = 0;
  int syncs = 0;
};
Plan g_plan;

// Every disk operation and every lock on the log's index is a point where a process can die.
void MaybeKill() {
  ++g_plan.killPoints;
  if (g_plan.killAt != 0 && g_plan.killPoints >= g_plan.killAt) {
    // The process dies before the operation: what reached the kernel so far stays, nothing else.
    std::raise(SIGKILL);
  }
}

// Counts before comparing, so 1 means the next operation. With failAt 3, a one-time fault hits
// operation 3 only, a persistent one hits 3, 4, 5 and so on. Operations that fail are counted too.
bool ShouldFail() {
  MaybeKill();
  ++g_plan.operations;
  if (g_plan.failAt == 0) return false;
  bool fail = g_plan.persistent ? g_plan.operations >= g_plan.failAt : g_plan.operations == g_plan.failAt;
  if (fail) g_plan.failed = true;
  return fail;
}

// Reads, writes, truncations and syncs of its files are counted and may fail; opening and deleting
// are passed on; the log's shared-memory index is memory, never failed.
class FaultyHooks final : public testvfs::ShimHooks {
 public:
  int Before(ShimOp op) override {
    switch (op) {
      case ShimOp::Read: return ShouldFail() ? SQLITE_IOERR_READ : SQLITE_OK;
      case ShimOp::Write: return ShouldFail() ? SQLITE_IOERR_WRITE : SQLITE_OK;
      case ShimOp::Truncate: return ShouldFail() ? SQLITE_IOERR_TRUNCATE : SQLITE_OK;
      case ShimOp::Sync:
        if (ShouldFail()) return SQLITE_IOERR_FSYNC;
        ++g_plan.syncs;
        return SQLITE_OK;
      case ShimOp::ShmLock: MaybeKill(); return SQLITE_OK;
      case ShimOp::Open:
      case ShimOp::Delete: return SQLITE_OK;
    }
    return SQLITE_OK;
  }
};

}  // namespace

void FaultyVfs::Install() {
  static FaultyHooks hooks;
  testvfs::InstallShimVfs(kName, hooks);
}

void FaultyVfs::FailAt(int n, bool persistent) { g_plan = Plan{n, persistent, 0, false}; }
void FaultyVfs::KillAt(int n) { g_plan = Plan{.killAt = n}; }
// Clears the failed flag and the counters too, so Failed() and Operations() have to be read before
// healing.
void FaultyVfs::Heal() { g_plan = Plan{}; }
int FaultyVfs::Operations() { return g_plan.operations; }
int FaultyVfs::Syncs() { return g_plan.syncs; }
bool FaultyVfs::Failed() { return g_plan.failed; }

}  // namespace kvtest

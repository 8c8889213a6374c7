#pragma once
// An SQLite VFS for tests that passes every call to the default VFS, asking a set of hooks first
// whether each disk operation may happen: the fault and crash tests build their own plans on it
// (fail the nth write, kill the process at a point, watch what was synced) instead of each
// forwarding SQLite's twenty-odd calls itself.
#include <sqlite3.h>

namespace testvfs {

// The operations a hook is asked about. ShmLock is a lock on the write-ahead log's shared index:
// memory, never failed, but a point where a process can die.
enum class ShimOp { Open, Delete, Read, Write, Truncate, Sync, ShmLock };

class ShimHooks {
 public:
  virtual ~ShimHooks() = default;
  // Before `op`: SQLITE_OK carries it out; any other code is returned in its place.
  virtual int Before(ShimOp op) = 0;
  // After a successful open of a named file (created: it did not exist before).
  virtual void Opened(const char* /*path*/, bool /*created*/) {}
  // After a successful sync of a named file.
  virtual void Synced(const char* /*path*/) {}
};

// Registers a VFS called `name` (not as the default) whose calls ask `hooks`; once per name and
// process, and `hooks` must outlive every connection opened through it.
void InstallShimVfs(const char* name, ShimHooks& hooks);

}  // namespace testvfs

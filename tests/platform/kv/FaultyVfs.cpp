/*
 * Wraps SQLite's default VFS, forwarding its calls while counting reads, writes, truncates and
 * syncs, so that a chosen one can fail or kill the process. Install registers the wrapper and has
 * to run before a store is opened by its name. Open sets up the real file behind the wrapper's own
 * File and hands SQLite g_methods, whose functions consult g_plan before passing a counted call
 * on. FailAt, KillAt and Heal replace g_plan as a whole, which also restarts its counters.
 */
#include "FaultyVfs.h"

#include <sqlite3.h>

#include <csignal>
#include <cstring>
#include <mutex>

namespace kvtest {

namespace {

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

sqlite3_vfs* g_real = nullptr;
// SQLite keeps a pointer to the registered struct, so it needs static lifetime.
sqlite3_vfs g_vfs;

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

// SQLite hands back a pointer to base, which Real casts to File, so base must stay the first
// member.
struct File {
  sqlite3_file base;
  sqlite3_file* real;  // the default VFS's file, placed right after this struct
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// Not counted, so a failing disk does not stop files from being closed.
int Close(sqlite3_file* f) { return Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK; }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  if (ShouldFail()) return SQLITE_IOERR_READ;
  return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  // The fault returns before the real file is touched, so a failed write leaves no partial data
  // behind.
  if (ShouldFail()) return SQLITE_IOERR_WRITE;
  return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (ShouldFail()) return SQLITE_IOERR_TRUNCATE;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (ShouldFail()) return SQLITE_IOERR_FSYNC;
  // Reached only when the fault check passes, so a sync made to fail is not counted.
  ++g_plan.syncs;
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

// The write-ahead log's shared-memory index is memory, not disk: passed on, never failed (but a
// lock on it is a point to be killed at).
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  // Raises killPoints but not operations, so KillAt and FailAt can number the same call
  // differently: in write, lock, write, the second write is operation 2 but kill point 3.
  MaybeKill();
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

// Version 2: shared memory for the write-ahead log; no memory mapping (off by default).
const sqlite3_io_methods g_methods = {
    2, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
    DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  // There is room here because Install sets szOsFile to the size of File plus the real VFS's own
  // size.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  std::memset(file->real, 0, g_real->szOsFile);
  file->base.pMethods = nullptr;
  int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
  // Left null on failure, which tells SQLite that there is no open file to close.
  if (rc == SQLITE_OK) file->base.pMethods = &g_methods;
  return rc;
}
// Here and below, the real VFS receives its own struct rather than the wrapper's, since its
// functions may rely on their own fields. These calls are not counted.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }

}  // namespace

void FaultyVfs::Install() {
  static std::once_flag once;
  std::call_once(once, [] {
    g_real = sqlite3_vfs_find(nullptr);
    std::memset(&g_vfs, 0, sizeof g_vfs);
    // Version 1 ends at xGetLastError, so SQLite does not look for the later members.
    g_vfs.iVersion = 1;
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = kName;
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.xAccess = Access;
    g_vfs.xFullPathname = FullPathname;
    g_vfs.xRandomness = Randomness;
    g_vfs.xSleep = Sleep;
    g_vfs.xCurrentTime = CurrentTime;
    g_vfs.xGetLastError = GetLastError;
    sqlite3_vfs_register(&g_vfs, 0);
  });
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

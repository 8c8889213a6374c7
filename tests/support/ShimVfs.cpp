/*
 * Forwards SQLite's VFS and file calls to the default VFS, and asks the hooks first where a call
 * is one of the ShimOp operations. InstallShimVfs keeps one Shim per name and registers it with
 * SQLite. Open finds that Shim through pAppData and sets up a File, with the default VFS's own
 * file right behind it in the same memory. Later calls go from the File to its Shim and the hooks,
 * then on to the real file. Files opened under one name share the Shim's hooks pointer, so
 * replacing it reaches files that are already open.
 */
#include "support/ShimVfs.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

namespace testvfs {

namespace {

// Must not move once registered: SQLite keeps the address of vfs, whose zName points into name and
// whose pAppData points back at this struct.
struct Shim {
  sqlite3_vfs vfs{};
  sqlite3_vfs* real = nullptr;
  ShimHooks* hooks = nullptr;
  std::string name;
};

// SQLite allocates this memory as raw bytes and runs no constructor, so the members are plain
// pointers that Open fills in. base must stay first, because SQLite's sqlite3_file pointer is cast
// to File.
struct File {
  sqlite3_file base;
  sqlite3_file* real;  // the default VFS's file, placed right after this struct
  Shim* shim;
  // Owned by this file and deleted in Close; null when SQLite opens a file without a name.
  std::string* path;
};

File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real; }
int Ask(sqlite3_file* f, ShimOp op) { return Of(f)->shim->hooks->Before(op); }
Shim* ShimOf(sqlite3_vfs* vfs) { return static_cast<Shim*>(vfs->pAppData); }

// The real file's pMethods is null if the default VFS never set it, and then there is nothing to
// pass on.
int Close(sqlite3_file* f) {
  delete Of(f)->path;
  Of(f)->path = nullptr;
  // Always carried out: it releases locks and memory, it writes nothing.
  return Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  if (int rc = Ask(f, ShimOp::Read); rc != SQLITE_OK) return rc;
  return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  if (int rc = Ask(f, ShimOp::Write); rc != SQLITE_OK) return rc;
  return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (int rc = Ask(f, ShimOp::Truncate); rc != SQLITE_OK) return rc;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (int rc = Ask(f, ShimOp::Sync); rc != SQLITE_OK) return rc;
  const int rc = Real(f)->pMethods->xSync(Real(f), flags);
  // Told only after the real sync succeeded, so a hook never counts a refused or failed sync as
  // done. A file without a name has no path to report.
  if (rc == SQLITE_OK && Of(f)->path) Of(f)->shim->hooks->Synced(Of(f)->path->c_str());
  return rc;
}
// This call and the plain forwards after it have no ShimOp, so a plan can neither fail nor count
// them.
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
// SQLite takes and releases these locks through this one method, told apart by flags, so the hook
// is asked for both.
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  if (int rc = Ask(f, ShimOp::ShmLock); rc != SQLITE_OK) return rc;
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

// Version 2: shared memory for the write-ahead log; no memory mapping (off by default).
const sqlite3_io_methods g_methods = {
    2, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
    DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  Shim* shim = ShimOf(vfs);
  File* file = Of(f);
  // The room for it comes from szOsFile, which InstallShimVfs sets to the size of both files
  // together.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->shim = shim;
  file->path = nullptr;
  std::memset(file->real, 0, shim->real->szOsFile);
  // SQLite closes a file after a failed open only if pMethods is set. It stays null until the real
  // open succeeds, so a refusal by the hook leaves nothing to release.
  file->base.pMethods = nullptr;
  if (int rc = shim->hooks->Before(ShimOp::Open); rc != SQLITE_OK) return rc;
  std::error_code ec;
  // Looked up before the real open, which may create the file. The error_code form does not throw
  // on a file system error, as an exception must not pass through SQLite's C code.
  const bool existed = name && std::filesystem::exists(name, ec);
  const int rc = shim->real->xOpen(shim->real, name, file->real, flags, outFlags);
  if (rc == SQLITE_OK) {
    file->base.pMethods = &g_methods;
    if (name) {
      file->path = new std::string(name);
      shim->hooks->Opened(name, !existed);
    }
  }
  return rc;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  if (int rc = ShimOf(vfs)->hooks->Before(ShimOp::Delete); rc != SQLITE_OK) return rc;
  // The default VFS gets itself as the first argument, not the shim, because its methods may use
  // their own pAppData.
  return ShimOf(vfs)->real->xDelete(ShimOf(vfs)->real, name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return ShimOf(vfs)->real->xAccess(ShimOf(vfs)->real, name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
  return ShimOf(vfs)->real->xFullPathname(ShimOf(vfs)->real, name, n, out);
}
int Randomness(sqlite3_vfs* vfs, int n, char* out) { return ShimOf(vfs)->real->xRandomness(ShimOf(vfs)->real, n, out); }
int Sleep(sqlite3_vfs* vfs, int us) { return ShimOf(vfs)->real->xSleep(ShimOf(vfs)->real, us); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return ShimOf(vfs)->real->xCurrentTime(ShimOf(vfs)->real, out); }
int GetLastError(sqlite3_vfs* vfs, int n, char* out) {
  return ShimOf(vfs)->real->xGetLastError(ShimOf(vfs)->real, n, out);
}

}  // namespace

void InstallShimVfs(const char* name, ShimHooks& hooks) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<Shim>> shims;  // registered for the process's life
  std::lock_guard lock(mutex);
  auto& shim = shims[name];
  // A known name is not registered again; it only gets the new hooks, so each test can bring its
  // own.
  if (shim) {
    shim->hooks = &hooks;
    return;
  }
  shim = std::make_unique<Shim>();
  shim->name = name;
  // A null name asks SQLite for the default VFS.
  shim->real = sqlite3_vfs_find(nullptr);
  shim->hooks = &hooks;
  sqlite3_vfs& vfs = shim->vfs;
  // Version 1 tells SQLite not to look at the later members of the struct, which stay null.
  vfs.iVersion = 1;
  vfs.szOsFile = static_cast<int>(sizeof(File)) + shim->real->szOsFile;
  vfs.mxPathname = shim->real->mxPathname;
  vfs.zName = shim->name.c_str();
  vfs.pAppData = shim.get();
  vfs.xOpen = Open;
  vfs.xDelete = Delete;
  vfs.xAccess = Access;
  vfs.xFullPathname = FullPathname;
  vfs.xRandomness = Randomness;
  vfs.xSleep = Sleep;
  vfs.xCurrentTime = CurrentTime;
  vfs.xGetLastError = GetLastError;
  sqlite3_vfs_register(&vfs, 0);
}

}  // namespace testvfs

#include "FileOpsVfs.h"

#include <sqlite3.h>

#include <csignal>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>

#include "DurabilityModel.h"

namespace crashtest {

namespace {

using engine::storage::FileOpKind;

engine::storage::FaultInjectingFileOps* g_faults = nullptr;
DurabilityModel* g_model = nullptr;
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;

// True when the operation may reach the disk; otherwise the SQLite code for why not (a full disk
// reads as SQLITE_FULL, everything else as the I/O error of that operation).
std::optional<std::size_t> g_killAt;

bool Admit(FileOpKind kind, int ioError, int* rc) {
  FileOpsVfs::MaybeKill();
  if (!g_faults || g_faults->AdmitOperation(kind)) return true;
  *rc = errno == ENOSPC ? SQLITE_FULL : ioError;
  return false;
}

struct File {
  sqlite3_file base;
  sqlite3_file* real;  // the default VFS's file, placed right after this struct
  std::string* path;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int Close(sqlite3_file* f) {
  File* file = reinterpret_cast<File*>(f);
  delete file->path;
  file->path = nullptr;
  // Always carried out: it releases locks and memory, it writes nothing.
  return Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  int rc;
  if (!Admit(FileOpKind::Read, SQLITE_IOERR_READ, &rc)) return rc;
  return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  int rc;
  if (!Admit(FileOpKind::Write, SQLITE_IOERR_WRITE, &rc)) return rc;
  return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  int rc;
  if (!Admit(FileOpKind::Write, SQLITE_IOERR_TRUNCATE, &rc)) return rc;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  int rc;
  if (!Admit(FileOpKind::Fsync, SQLITE_IOERR_FSYNC, &rc)) return rc;
  rc = Real(f)->pMethods->xSync(Real(f), flags);
  File* file = reinterpret_cast<File*>(f);
  if (rc == SQLITE_OK && g_model && file->path) g_model->Synced(*file->path);
  return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// The log's shared-memory index is memory, rebuilt from the log after a crash: passed on.
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

const sqlite3_io_methods g_methods = {
    2, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
    DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->path = nullptr;
  std::memset(file->real, 0, g_real->szOsFile);
  file->base.pMethods = nullptr;
  int rc;
  if (!Admit(FileOpKind::Open, SQLITE_CANTOPEN, &rc)) return rc;
  std::error_code ec;
  const bool existed = name && std::filesystem::exists(name, ec);
  rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
  if (rc == SQLITE_OK) {
    file->base.pMethods = &g_methods;
    if (name) {
      file->path = new std::string(name);
      if (g_model) g_model->Opened(name, !existed);
    }
  }
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  int rc;
  if (!Admit(FileOpKind::Unlink, SQLITE_IOERR_DELETE, &rc)) return rc;
  return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }

}  // namespace

void FileOpsVfs::Install() {
  static std::once_flag once;
  std::call_once(once, [] {
    g_real = sqlite3_vfs_find(nullptr);
    std::memset(&g_vfs, 0, sizeof g_vfs);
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

void FileOpsVfs::Route(engine::storage::FaultInjectingFileOps* faults, DurabilityModel* model) {
  g_faults = faults;
  g_model = model;
}

}  // namespace crashtest

namespace crashtest {

void FileOpsVfs::KillAt(std::optional<std::size_t> index) { g_killAt = index; }

void FileOpsVfs::MaybeKill() {
  if (g_killAt && g_faults && g_faults->Calls().size() >= *g_killAt) std::raise(SIGKILL);
}

}  // namespace crashtest

#include "FileOpsVfs.h"

#include <cerrno>
#include <csignal>

#include "DurabilityModel.h"
#include "support/ShimVfs.h"

namespace crashtest {

namespace {

using engine::storage::FileOpKind;
using testvfs::ShimOp;

engine::storage::FaultInjectingFileOps* g_faults = nullptr;
DurabilityModel* g_model = nullptr;
std::optional<std::size_t> g_killAt;

// Every disk operation is counted in the routed faults' sequence and may be failed there (a full
// disk reads as SQLITE_FULL, everything else as the I/O error of that operation). The log's
// shared-memory index is memory, rebuilt from the log after a crash: passed on.
class CrashHooks final : public testvfs::ShimHooks {
 public:
  int Before(ShimOp op) override {
    switch (op) {
      case ShimOp::Open: return Admit(FileOpKind::Open, SQLITE_CANTOPEN);
      case ShimOp::Delete: return Admit(FileOpKind::Unlink, SQLITE_IOERR_DELETE);
      case ShimOp::Read: return Admit(FileOpKind::Read, SQLITE_IOERR_READ);
      case ShimOp::Write: return Admit(FileOpKind::Write, SQLITE_IOERR_WRITE);
      case ShimOp::Truncate: return Admit(FileOpKind::Write, SQLITE_IOERR_TRUNCATE);
      case ShimOp::Sync: return Admit(FileOpKind::Fsync, SQLITE_IOERR_FSYNC);
      case ShimOp::ShmLock: return SQLITE_OK;
    }
    return SQLITE_OK;
  }
  void Opened(const char* path, bool created) override {
    if (g_model) g_model->Opened(path, created);
  }
  void Synced(const char* path) override {
    if (g_model) g_model->Synced(path);
  }

 private:
  static int Admit(FileOpKind kind, int ioError) {
    FileOpsVfs::MaybeKill();
    if (!g_faults || g_faults->AdmitOperation(kind)) return SQLITE_OK;
    return errno == ENOSPC ? SQLITE_FULL : ioError;
  }
};

}  // namespace

void FileOpsVfs::Install() {
  static CrashHooks hooks;
  testvfs::InstallShimVfs(kName, hooks);
}

void FileOpsVfs::Route(engine::storage::FaultInjectingFileOps* faults, DurabilityModel* model) {
  g_faults = faults;
  g_model = model;
}

void FileOpsVfs::KillAt(std::optional<std::size_t> index) { g_killAt = index; }

void FileOpsVfs::MaybeKill() {
  if (g_killAt && g_faults && g_faults->Calls().size() >= *g_killAt) std::raise(SIGKILL);
}

}  // namespace crashtest

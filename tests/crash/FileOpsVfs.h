#pragma once
// An SQLite VFS that passes every call to the default one, but first asks a FaultInjectingFileOps
// whether the disk operation may happen (counted in the same sequence as the record files' own
// calls, so one index walks through every system call of a save point, SQLite's included), and
// tells a DurabilityModel what was synced. Without a FaultInjectingFileOps it only passes calls on.
// Open a store with KvOptions{.vfs = FileOpsVfs::kName} (or KvSaveBatch::UseVfs).
#include <cstddef>
#include <optional>

#include "platform/storage/files/FaultInjectingFileOps.h"

namespace crashtest {

class DurabilityModel;

class FileOpsVfs {
 public:
  static constexpr const char* kName = "farm-crash-test";

  // Registers the VFS once per process (not as the default).
  static void Install();
  // Where calls are counted and failed, and where syncs are reported; nullptr for neither.
  static void Route(engine::storage::FaultInjectingFileOps* faults, DurabilityModel* model);

  // For a forked child: the process SIGKILLs itself just before call `index` of the routed
  // faults' sequence (SQLite's calls here, the record files' through KillingFileOps), a real
  // kill at that point: what reached the kernel stays, nothing after it happens.
  static void KillAt(std::optional<std::size_t> index);
  static void MaybeKill();
};

// Passes every call on after FileOpsVfs::MaybeKill.
class KillingFileOps final : public engine::storage::FileOps {
 public:
  explicit KillingFileOps(engine::storage::FileOps& inner) : m_inner(inner) {}
  int Open(const std::filesystem::path& p, int flags, mode_t mode) override {
    FileOpsVfs::MaybeKill();
    return m_inner.Open(p, flags, mode);
  }
  ssize_t Read(int fd, void* b, std::size_t n) override {
    FileOpsVfs::MaybeKill();
    return m_inner.Read(fd, b, n);
  }
  ssize_t Write(int fd, const void* b, std::size_t n) override {
    FileOpsVfs::MaybeKill();
    return m_inner.Write(fd, b, n);
  }
  int Fsync(int fd) override {
    FileOpsVfs::MaybeKill();
    return m_inner.Fsync(fd);
  }
  int Close(int fd) override {
    FileOpsVfs::MaybeKill();
    return m_inner.Close(fd);
  }
  int Rename(const std::filesystem::path& a, const std::filesystem::path& b) override {
    FileOpsVfs::MaybeKill();
    return m_inner.Rename(a, b);
  }
  int Unlink(const std::filesystem::path& p) override {
    FileOpsVfs::MaybeKill();
    return m_inner.Unlink(p);
  }
  int FsyncDirectory(const std::filesystem::path& f) override {
    FileOpsVfs::MaybeKill();
    return m_inner.FsyncDirectory(f);
  }

 private:
  engine::storage::FileOps& m_inner;
};

}  // namespace crashtest

#pragma once
#include "platform/storage/files/PosixFileOps.h"

namespace engine::storage {

// The real calls, except that nothing is ever flushed to the disk: for benchmarks that show what
// the flushes cost, and for runs whose files need not survive a power cut (the simulator).
class NoSyncFileOps final : public FileOps {
 public:
  int Open(const std::filesystem::path& p, int flags, mode_t mode) override { return real_.Open(p, flags, mode); }
  ssize_t Read(int fd, void* b, std::size_t n) override { return real_.Read(fd, b, n); }
  ssize_t Write(int fd, const void* b, std::size_t n) override { return real_.Write(fd, b, n); }
  int Fsync(int) override { return 0; }
  int Close(int fd) override { return real_.Close(fd); }
  int Rename(const std::filesystem::path& a, const std::filesystem::path& b) override { return real_.Rename(a, b); }
  int Unlink(const std::filesystem::path& p) override { return real_.Unlink(p); }
  int FsyncDirectory(const std::filesystem::path&) override { return 0; }

 private:
  PosixFileOps real_;
};

}  // namespace engine::storage

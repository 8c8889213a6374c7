#pragma once

#include "platform/storage/files/FileOps.h"

namespace engine::storage {

// FileOps straight onto the POSIX calls. Stateless; RealFileOps() hands out one instance.
class PosixFileOps final : public FileOps {
public:
    int Open(const std::filesystem::path& path, int flags, mode_t mode) override;
    ssize_t Read(int fd, void* buffer, std::size_t size) override;
    ssize_t Write(int fd, const void* bytes, std::size_t size) override;
    int Fsync(int fd) override;
    int Close(int fd) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int Unlink(const std::filesystem::path& path) override;
    int FsyncDirectory(const std::filesystem::path& folder) override;
};

}  // namespace engine::storage

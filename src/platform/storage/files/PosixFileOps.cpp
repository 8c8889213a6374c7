/*
 * Forwards each operation to its system call and leaves errno for the caller. Only the folder sync
 * combines several calls.
 */
#include "platform/storage/files/PosixFileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine::storage {

int PosixFileOps::Open(const std::filesystem::path& path, int flags, mode_t mode) {
    // Close-on-exec is added to the caller's flags, so programs started by this process do not
    // inherit the descriptor.
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

ssize_t PosixFileOps::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }

ssize_t PosixFileOps::Write(int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); }

int PosixFileOps::Fsync(int fd) { return ::fsync(fd); }

int PosixFileOps::Close(int fd) { return ::close(fd); }

int PosixFileOps::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str());
}

int PosixFileOps::Unlink(const std::filesystem::path& path) { return ::unlink(path.c_str()); }

int PosixFileOps::FsyncDirectory(const std::filesystem::path& folder) {
    // A bare file name such as "a.txt" has an empty parent path, which means the current folder.
    const std::filesystem::path target = folder.empty() ? std::filesystem::path(".") : folder;
    int fd = -1;
    do {
        fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return -1;
    }
    const int result = ::fsync(fd);
    // The close may change errno, and callers need the reason from fsync.
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    return result;
}

FileOps& RealFileOps() {
    // Created on first use, so it is ready even for callers that run during static initialization.
    static PosixFileOps instance;
    return instance;
}

}  // namespace engine::storage

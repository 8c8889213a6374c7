#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

namespace engine::storage {

// The handful of OS calls that writing and reading a whole file needs, behind one seam so that
// tests can make any single call fail (or the "machine" stop) and check what is left on disk.
//
// Every operation follows the POSIX convention: it returns -1 (or a negative count) on failure
// and leaves the reason in errno. Implementations never retry on their own; the callers decide
// what an EINTR or a short write means.
class FileOps {
public:
    virtual ~FileOps() = default;

    // open(2): returns a descriptor or -1.
    virtual int Open(const std::filesystem::path& path, int flags, mode_t mode) = 0;
    // read(2) and write(2): the count moved, which may be less than asked, or -1.
    virtual ssize_t Read(int fd, void* buffer, std::size_t size) = 0;
    virtual ssize_t Write(int fd, const void* bytes, std::size_t size) = 0;
    // fsync(2) of an open file.
    virtual int Fsync(int fd) = 0;
    // close(2). The descriptor is gone afterwards whatever the result.
    virtual int Close(int fd) = 0;
    // rename(2): atomically replaces `to` on the same file system.
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // unlink(2).
    virtual int Unlink(const std::filesystem::path& path) = 0;
    // Makes a folder's entries (a rename into it) durable: open the folder, fsync it, close it.
    virtual int FsyncDirectory(const std::filesystem::path& folder) = 0;
};

// The process-wide implementation on the real file system.
FileOps& RealFileOps();

}  // namespace engine::storage

#include "platform/storage/files/WriteFileAtomically.h"

#include <cerrno>

#include "platform/storage/files/FileError.h"
#include "platform/storage/files/FolderSyncError.h"
#include "platform/storage/files/TemporaryFile.h"

namespace engine::storage {

namespace {

// Gives up on a half-made temporary file: closes it (if still open) and removes it, keeping the
// errno of the failure that brought us here for the report.
[[noreturn]] void Abandon(FileOps& ops, int fd, const std::filesystem::path& temporary, std::string_view action,
                          const std::filesystem::path& subject, int errorNumber) {
    if (fd >= 0) {
        ops.Close(fd);
    }
    ops.Unlink(temporary);
    throw FileError(action, subject, errorNumber);
}

}  // namespace

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes, FileOps& ops) {
    const TemporaryFile temporary = CreateTemporaryFileBeside(path, ops);
    const int fd = temporary.fd;

    const char* next = bytes.data();
    std::size_t remaining = bytes.size();
    while (remaining > 0) {
        const ssize_t written = ops.Write(fd, next, remaining);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Abandon(ops, fd, temporary.path, "write", temporary.path, errno);
        }
        if (written == 0) {
            // write(2) returning 0 for a non-empty buffer makes no progress; don't spin on it.
            Abandon(ops, fd, temporary.path, "write", temporary.path, EIO);
        }
        next += written;
        remaining -= static_cast<std::size_t>(written);
    }

    if (ops.Fsync(fd) != 0) {
        Abandon(ops, fd, temporary.path, "fsync", temporary.path, errno);
    }

    // close(2) can report a deferred write error; the descriptor is released either way, and
    // EINTR here must not lead to a second close of a number that may already be reused.
    if (ops.Close(fd) != 0) {
        Abandon(ops, -1, temporary.path, "close", temporary.path, errno);
    }

    if (ops.Rename(temporary.path, path) != 0) {
        Abandon(ops, -1, temporary.path, "rename onto", path, errno);
    }
}

void SyncFolderOf(const std::filesystem::path& path, FileOps& ops) {
    if (ops.FsyncDirectory(path.parent_path()) != 0) {
        throw FolderSyncError(path, errno);
    }
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileOps& ops) {
    ReplaceFile(path, bytes, ops);
    SyncFolderOf(path, ops);
}

}  // namespace engine::storage

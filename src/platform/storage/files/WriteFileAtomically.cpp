#include "platform/storage/files/WriteFileAtomically.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/storage/files/FileError.h"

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

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileOps& ops) {
    const std::filesystem::path temporary = TemporaryPathFor(path);

    int fd = -1;
    do {
        fd = ops.Open(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        throw FileError("create", temporary, errno);
    }

    const char* next = bytes.data();
    std::size_t remaining = bytes.size();
    while (remaining > 0) {
        const ssize_t written = ops.Write(fd, next, remaining);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Abandon(ops, fd, temporary, "write", temporary, errno);
        }
        if (written == 0) {
            // write(2) returning 0 for a non-empty buffer makes no progress; don't spin on it.
            Abandon(ops, fd, temporary, "write", temporary, EIO);
        }
        next += written;
        remaining -= static_cast<std::size_t>(written);
    }

    if (ops.Fsync(fd) != 0) {
        Abandon(ops, fd, temporary, "fsync", temporary, errno);
    }

    // close(2) can report a deferred write error; the descriptor is released either way, and
    // EINTR here must not lead to a second close of a number that may already be reused.
    if (ops.Close(fd) != 0) {
        Abandon(ops, -1, temporary, "close", temporary, errno);
    }

    if (ops.Rename(temporary, path) != 0) {
        Abandon(ops, -1, temporary, "rename onto", path, errno);
    }

    if (ops.FsyncDirectory(path.parent_path()) != 0) {
        throw FileError("fsync the folder of", path, errno);
    }
}

}  // namespace engine::storage

/*
 * Opens files for writing while accepting only regular ones, and appends to them.
 * OpenDataFileForWriting refuses in two stages, first by the errno of the open and then by the
 * kind of file found on the descriptor; AppendToDataFile builds on it and owns the descriptor it
 * returns.
 */
#include "platform/storage/files/OpenDataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/storage/files/FileError.h"
#include "platform/storage/files/ReadWholeFile.h"

namespace engine::storage {

int OpenDataFileForWriting(const std::filesystem::path& path, int flags) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ELOOP) throw FileRefusedError::NotRegular(path, "a symbolic link", ELOOP);
        // A FIFO without a reader answers ENXIO to a non-blocking open for writing.
        if (errno == ENXIO) throw FileRefusedError::NotRegular(path, "a FIFO", EINVAL);
        if (errno == EISDIR) throw FileRefusedError::NotRegular(path, "a folder", EISDIR);
        throw FileError("open", path, errno);
    }
    struct stat status {};
    // A successful open does not prove a regular file: a device, or a FIFO that has a reader, gets
    // this far too.
    if (::fstat(fd, &status) != 0) {
        const int reason = errno;
        ::close(fd);
        throw FileError("stat", path, reason);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        throw FileRefusedError::NotRegular(path, DescribeFileKind(status.st_mode),
                                           S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    }
    const int current = ::fcntl(fd, F_GETFL);
    if (current < 0 || ::fcntl(fd, F_SETFL, current & ~O_NONBLOCK) != 0) {
        const int reason = errno;
        ::close(fd);
        throw FileError("open", path, reason);
    }
    return fd;
}

// O_APPEND puts each write at the current end of the file, so the rounds needed after short writes
// follow on. Bytes appended before a failure stay in the file.
void AppendToDataFile(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = OpenDataFileForWriting(path, O_WRONLY | O_CREAT | O_APPEND);
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // Read before close can change errno; a write of 0 bytes leaves no reason there, so
            // EIO stands in.
            const int reason = written < 0 ? errno : EIO;
            ::close(fd);
            throw FileError("write", path, reason);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // Some file systems report a delayed write error only at close.
    if (::close(fd) != 0) throw FileError("close", path, errno);
}

}  // namespace engine::storage

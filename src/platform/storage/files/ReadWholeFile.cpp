#include "platform/storage/files/ReadWholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cerrno>

#include "platform/storage/files/ReadCaps.h"

namespace engine::storage {

namespace {

std::string Describe(std::size_t bytes) {
    if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// Closes the descriptor on every way out, keeping the errno of the failure being reported.
class OpenFile {
public:
    OpenFile(FileOps& ops, int fd) : m_ops(ops), m_fd(fd) {}
    ~OpenFile() {
        const int savedErrno = errno;
        m_ops.Close(m_fd);
        errno = savedErrno;
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Fd() const noexcept { return m_fd; }

private:
    FileOps& m_ops;
    int m_fd;
};

}  // namespace

const char* DescribeFileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a plain file";
}

FileRefusedError::FileRefusedError(const std::filesystem::path& path, int errorNumber, std::string text)
    : FileError("read", path, errorNumber), m_text(std::move(text)) {}

FileRefusedError FileRefusedError::NotRegular(const std::filesystem::path& path, const char* kind, int errorNumber) {
    return FileRefusedError(path, errorNumber,
                            "could not read '" + path.string() + "': it is " + kind + ", not a regular file");
}

FileRefusedError FileRefusedError::TooLarge(const std::filesystem::path& path, std::size_t maxBytes) {
    return FileRefusedError(path, EFBIG,
                            "could not read '" + path.string() + "': it is larger than the " + Describe(maxBytes) + " limit");
}

static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes, FileOps& ops,
                                       int extraFlags) {
    // O_NONBLOCK: opening a FIFO for reading waits for a writer, possibly forever. The name is
    // checked on the descriptor, not before the open, so that it cannot be swapped in between.
    int fd = -1;
    do {
        fd = ops.Open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | extraFlags, 0);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        if (errno == ELOOP && (extraFlags & O_NOFOLLOW) != 0) {
            throw FileRefusedError::NotRegular(path, "a symbolic link", ELOOP);
        }
        throw FileError("open", path, errno);
    }
    const OpenFile file(ops, fd);

    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        throw FileError("stat", path, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileRefusedError::NotRegular(path, DescribeFileKind(status.st_mode), S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    }
    if (status.st_size > 0 && static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        throw FileRefusedError::TooLarge(path, maxBytes);
    }
    // Back to blocking reads: a regular file never needs the flag, and some file systems (FUSE,
    // network mounts) could answer EAGAIN with it.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        throw FileError("read", path, errno);
    }

    // Grown as the bytes arrive rather than sized from the file's word: it may grow while being
    // read, and kernel files state 0.
    std::string content;
    std::array<char, 64 * 1024> buffer{};
    for (;;) {
        const ssize_t count = ops.Read(fd, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError("read", path, errno);
        }
        if (count == 0) {
            break;
        }
        if (static_cast<std::size_t>(count) > maxBytes - content.size()) {
            throw FileRefusedError::TooLarge(path, maxBytes);
        }
        content.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return content;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes, FileOps& ops) {
    return Read(path, maxBytes, ops, 0);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, FileOps& ops) {
    return Read(path, kDefaultReadCap, ops, 0);
}

std::optional<std::string> ReadDataFile(const std::filesystem::path& path, std::size_t maxBytes, FileOps& ops) {
    return Read(path, maxBytes, ops, O_NOFOLLOW);
}

}  // namespace engine::storage

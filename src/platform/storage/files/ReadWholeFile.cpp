#include "platform/storage/files/ReadWholeFile.h"

#include <fcntl.h>

#include <array>
#include <cerrno>

#include "platform/storage/files/FileError.h"

namespace engine::storage {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, FileOps& ops) {
    int fd = -1;
    do {
        fd = ops.Open(path, O_RDONLY, 0);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throw FileError("open", path, errno);
    }

    std::string content;
    std::array<char, 16 * 1024> buffer{};
    for (;;) {
        const ssize_t count = ops.Read(fd, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int savedErrno = errno;
            ops.Close(fd);
            throw FileError("read", path, savedErrno);
        }
        if (count == 0) {
            break;
        }
        content.append(buffer.data(), static_cast<std::size_t>(count));
    }
    ops.Close(fd);
    return content;
}

}  // namespace engine::storage

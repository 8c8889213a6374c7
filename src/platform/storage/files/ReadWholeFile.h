#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/storage/files/FileError.h"
#include "platform/storage/files/FileOps.h"

namespace engine::storage {

// The whole content of the file at `path`, for files that come from outside (records, tables,
// content, settings), so the reader neither hangs nor runs out of memory on whatever is there:
//  - nullopt when no file of that name exists (ENOENT);
//  - FileRefusedError when the name is not a regular file (a FIFO, a folder, a device, a socket,
//    or a link to one; it is opened without blocking, so a FIFO without a writer never hangs the
//    caller) or when the file holds more than `maxBytes` (refused as soon as that is known: from
//    its size when it tells one, else once the reading passes the cap, never by first allocating
//    what the file claims);
//  - FileError for every other failure (no permission, an I/O error),
// so that "missing", "refused" and "unreadable" stay distinguishable for the caller.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                         FileOps& ops = RealFileOps());

// The same with kDefaultReadCap: for small files whose reader names no cap of its own.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, FileOps& ops = RealFileOps());

// ReadWholeFile for a file of the game's own data folder (records, settings): there a symbolic link
// is never followed but refused like a FIFO (FileRefusedError, ELOOP), since whatever it points at
// lies outside what the game keeps.
std::optional<std::string> ReadDataFile(const std::filesystem::path& path, std::size_t maxBytes,
                                        FileOps& ops = RealFileOps());

// A file that ReadWholeFile will not read. ErrorNumber() is EISDIR for a folder, ELOOP for a link
// ReadDataFile will not follow, EINVAL for anything else that is not a regular file, EFBIG for a
// file above the cap.
// what() reads like "could not read '/data/SaveData_1': it is a FIFO, not a regular file" or
// "could not read '/data/SaveData_1': it is larger than the 16 MiB limit".
// What a name that is not a regular file turned out to be, for a refusal's text ("a FIFO").
const char* DescribeFileKind(mode_t mode);

class FileRefusedError : public FileError {
public:
    // `kind` is what the name turned out to be ("a FIFO", "a folder").
    static FileRefusedError NotRegular(const std::filesystem::path& path, const char* kind, int errorNumber);
    static FileRefusedError TooLarge(const std::filesystem::path& path, std::size_t maxBytes);

    const char* what() const noexcept override { return m_text.c_str(); }

private:
    FileRefusedError(const std::filesystem::path& path, int errorNumber, std::string text);

    std::string m_text;
};

}  // namespace engine::storage

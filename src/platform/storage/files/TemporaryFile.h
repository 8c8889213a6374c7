#pragma once

#include <filesystem>
#include <vector>

#include "platform/storage/files/FileOps.h"

namespace engine::storage {

// A file this process has just created for writing, under a name nobody else chose.
struct TemporaryFile {
    int fd = -1;
    std::filesystem::path path;
};

// Creates an empty file beside `target` ("<name>.tmp-<random>", same folder, so a rename can
// replace `target` atomically) with O_CREAT | O_EXCL | O_NOFOLLOW: it never opens a file or link
// that was already there, so a link planted at any name, guessed or not, is never written
// through. A name that is taken is skipped for a fresh one; EINTR is retried.
// Throws FileError when no file can be created (a missing or read-only folder, ...).
TemporaryFile CreateTemporaryFileBeside(const std::filesystem::path& target, FileOps& ops);

// Whether `candidate` is a name CreateTemporaryFileBeside could have made for `target`.
bool IsTemporaryFileOf(const std::filesystem::path& target, const std::filesystem::path& candidate);

// Removes what interrupted replaces left in `folder`: the regular files whose names
// CreateTemporaryFileBeside could have made ("<name>.tmp-" and its 12 random letters and digits)
// for any file there. Nothing else is touched (a link, a folder or a FIFO of such a name stays).
// Returns the paths removed; a folder that cannot be read gives none. For the start of a run,
// before anything of the folder is written.
std::vector<std::filesystem::path> RemoveTemporaryFilesIn(const std::filesystem::path& folder, FileOps& ops);

}  // namespace engine::storage

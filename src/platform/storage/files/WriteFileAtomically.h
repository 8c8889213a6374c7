#pragma once

#include <filesystem>
#include <string_view>

#include "platform/storage/files/FileOps.h"

namespace engine::storage {

// Replaces the file at `path` with `bytes` so that, whatever happens (an I/O error, a full disk,
// a power cut), the name holds either the complete old content or the complete new content.
//
// Steps: write "<name>.tmp" in the same folder (short writes and EINTR are resumed), fsync it,
// close it, rename it over `path`, fsync the folder.
//
// Errors: throws FileError naming the step, the path and the OS reason.
//  - Any failure up to and including the rename leaves the old file untouched and removes the
//    temporary file. A failed fsync is never retried: after one, the kernel may already have
//    dropped the dirty pages, and a second fsync that "succeeds" would be a lie.
//  - A failure of the final folder fsync is reported too (the new content is in place but may not
//    survive a power cut); the caller should treat the write as not done.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileOps& ops = RealFileOps());

// The name of the temporary file that WriteFileAtomically writes beside `path`.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

}  // namespace engine::storage

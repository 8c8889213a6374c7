#pragma once

#include <filesystem>
#include <string_view>

#include "platform/storage/files/FileOps.h"

namespace engine::storage {

// Replaces the file at `path` with `bytes` so that, whatever happens (an I/O error, a full disk,
// a power cut), the name holds either the complete old content or the complete new content.
//
// Steps: create a fresh temporary file beside it (CreateTemporaryFileBeside: exclusive, never
// through a link), write it (short writes and EINTR are resumed), fsync it, close it, rename it
// over `path`, fsync the folder.
//
// Errors: throws FileError naming the step, the path and the OS reason.
//  - Any failure up to and including the rename leaves the old file untouched and removes the
//    temporary file. A failed fsync is never retried: after one, the kernel may already have
//    dropped the dirty pages, and a second fsync that "succeeds" would be a lie.
//  - A failure of the final folder fsync throws FolderSyncError (a FileError): the new content is
//    in place, complete, but may not survive a power cut.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileOps& ops = RealFileOps());

// WriteFileAtomically without the final folder fsync, for several files of one folder replaced in
// a row that share one SyncFolderOf afterwards. Until then each name holds a complete file, old or
// new, but a power cut may bring back the old one.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes, FileOps& ops = RealFileOps());

// Makes the renames into the folder of `path` durable. Throws FolderSyncError naming `path`.
void SyncFolderOf(const std::filesystem::path& path, FileOps& ops = RealFileOps());

}  // namespace engine::storage

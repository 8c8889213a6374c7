#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/storage/files/FileOps.h"

namespace engine::storage {

// The whole content of the file at `path`.
// Returns nullopt when no file of that name exists (ENOENT); throws FileError for every other
// failure (no permission, a folder in its place, an I/O error), so that "missing" and "unreadable"
// stay distinguishable for the caller.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, FileOps& ops = RealFileOps());

}  // namespace engine::storage

#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine::storage {

// The MD5 digest of a file as 32 upper-case hexadecimal digits; nullopt when no such file exists.
// Throws FileError when the file cannot be read (a folder in its place, an I/O error).
std::optional<std::string> FileMd5Hex(const std::filesystem::path& path);

}  // namespace engine::storage

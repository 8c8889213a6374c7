#pragma once
// Paths given on the command line, checked before anything touches them: a name longer than the
// file system takes would otherwise surface deep inside as an error without context.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace KV {

// The most a file name (one component of a path) and a whole path may hold on Linux.
inline constexpr std::size_t kMaxFileNameBytes = 255;
inline constexpr std::size_t kMaxPathBytes = 4095;

// Why `path`, given as `option`, cannot name a file, as one line ("--data-dir \"...\": the name
// \"aaa...\" is longer than 255 bytes"); nothing when its length is fine.
std::optional<std::string> CheckPathLength(std::string_view option, const std::filesystem::path& path);

}  // namespace KV

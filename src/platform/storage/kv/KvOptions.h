#pragma once
// How a key/value store file is opened.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::storage {

// The file the game keeps its key/value saves in, inside the persistent data path.
inline constexpr std::string_view kDefaultKvFileName = "kv.sqlite3";

inline std::filesystem::path DefaultKvPath(const std::filesystem::path& persistentDataPath) {
  return persistentDataPath / kDefaultKvFileName;
}

enum class KvSync {
  // Every commit is on the disk before it returns. The game always uses this.
  Full,
  // No fsync at all: a power cut can lose or damage recent commits. Only for measuring the cost
  // of durability; never for real saves.
  Off,
};

struct KvOptions {
  KvSync sync = KvSync::Full;
  // Name of a registered SQLite VFS; empty means the default one. Tests register a VFS that fails
  // disk operations on demand.
  std::string vfs;
};

}  // namespace engine::storage

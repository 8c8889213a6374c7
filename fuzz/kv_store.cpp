// Fuzzes the key/value store with arbitrary files: the input becomes the store file, which is
// opened (recreated when refused) and read in full. Any crash, hang or leak is a bug; a refused
// file or a damaged entry is the expected answer.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/storage/kv/KeyValueStore.h"

namespace {

std::filesystem::path StorePath() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("fuzz-kv-" + std::to_string(getpid()) + ".sqlite3");
  return path;
}

void RemoveStoreFiles(const std::filesystem::path& path) {
  std::error_code ignored;
  for (const char* suffix : {"", "-journal", "-wal", "-shm", ".corrupt", ".corrupt-journal", ".corrupt-wal"}) {
    std::filesystem::remove(path.string() + suffix, ignored);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path path = StorePath();
  RemoveStoreFiles(path);
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    // Durability is not under test here; without fsync the target runs many times faster.
    engine::storage::KvOptions options;
    options.sync = engine::storage::KvSync::Off;
    engine::storage::KeyValueStore store = engine::storage::KeyValueStore::OpenOrRecreate(path, options);
    for (const std::string& key : store.Keys()) {
      try {
        (void)store.Get(key);
        (void)store.Has(key);
      } catch (const engine::storage::KvError&) {
        // A damaged entry is reported; the other keys are still read.
      }
    }
  } catch (const engine::storage::KvError&) {
  }
  RemoveStoreFiles(path);
  return 0;
}

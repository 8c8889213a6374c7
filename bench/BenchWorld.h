#pragma once
// What the benchmarks share: a scratch data folder for a world, and the options of a world that
// keeps its data there. One copy here instead of one per benchmark.
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "platform/loop/World.h"

namespace bench {

// A fresh folder for a benchmark's world, removed with its contents at the end. Under the build
// folder rather than /tmp, which may be a RAM disk where saves cost nothing; a random suffix keeps
// two runs of the same benchmark apart.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name = "farm-bench") {
    std::random_device seed;
    m_path = std::filesystem::current_path() / (name + "-" + std::to_string(seed()));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return m_path; }
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// A world's options with its data in `folder`.
inline engine::WorldOptions WorldIn(const ScratchFolder& folder, std::uint64_t seed = 1) {
  engine::WorldOptions options;
  options.persistentDataPath = folder.Path();
  options.seed = seed;
  return options;
}

}  // namespace bench

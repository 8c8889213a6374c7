/*
 * Locates the content directory and builds paths below it. The root is one process-wide path,
 * searched for on first use and kept until SetRoot replaces it, which also changes what a
 * reference from Root() shows.
 */
#include "platform/storage/resources/Content.h"

#include <system_error>

#include "platform/storage/resources/ProgramDirectory.h"

#ifndef FARM_CONTENT_DIR
#define FARM_CONTENT_DIR ""
#endif

namespace engine {

namespace {

std::filesystem::path& RootSlot() {
  static std::filesystem::path root = Content::FindRoot(ProgramDirectory(), FARM_CONTENT_DIR);
  return root;
}

}  // namespace

std::filesystem::path Content::FindRoot(const std::filesystem::path& programDir, const std::filesystem::path& builtIn) {
  std::error_code ec;
  const auto probeUp = [&ec](std::filesystem::path probe) -> std::filesystem::path {
    // Tries the start and three parents: from /a/b/c/d the last probe is /a/content.
    for (int up = 0; up < 4 && !probe.empty(); ++up) {
      if (std::filesystem::is_directory(probe / "content", ec)) return probe / "content";
      // The file system root is its own parent.
      if (probe == probe.parent_path()) break;
      probe = probe.parent_path();
    }
    return {};
  };
  if (auto found = probeUp(programDir); !found.empty()) return found;
  if (!builtIn.empty() && std::filesystem::is_directory(builtIn, ec)) return builtIn;
  const std::filesystem::path dir = programDir.empty() ? std::filesystem::current_path(ec) : programDir;
  if (auto found = probeUp(dir); !found.empty()) return found;
  // Nothing was found, so this path need not exist.
  return dir / "content";
}

void Content::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

const std::filesystem::path& Content::Root() { return RootSlot(); }

std::filesystem::path Content::PathOf(std::string_view relative) {
  // Normalising first lets "a/../b" through as "b" and exposes "a/../../b" as "../b", which is
  // refused with an empty path.
  const std::filesystem::path name = std::filesystem::path(relative).lexically_normal();
  // Joined as it is, an absolute name would replace the root and ".." would climb above it.
  if (name.has_root_path() || (!name.empty() && *name.begin() == "..")) return {};
  return Root() / name;
}

}  // namespace engine

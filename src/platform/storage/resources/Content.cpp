/*
 * Keeps one process-wide content root, searched for on first use unless replaced, and turns
 * content names into paths below it.
 */
#include "platform/storage/resources/Content.h"

#include <system_error>

namespace engine {

namespace {

std::filesystem::path DefaultRoot() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::filesystem::path dir = ec ? std::filesystem::current_path(ec) : exe.parent_path();
  // For /a/build/bin/game this tries content in /a/build/bin, /a/build, /a and /, and falls back
  // to the first of them even if no such folder exists.
  std::filesystem::path probe = dir;
  for (int up = 0; up < 4 && !probe.empty(); ++up) {
    if (std::filesystem::is_directory(probe / "content", ec)) return probe / "content";
    if (probe == probe.parent_path()) break;
    probe = probe.parent_path();
  }
  return dir / "content";
}

std::filesystem::path& RootSlot() {
  static std::filesystem::path root = DefaultRoot();
  return root;
}

}  // namespace

void Content::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

const std::filesystem::path& Content::Root() { return RootSlot(); }

std::filesystem::path Content::PathOf(std::string_view relative) {
  const std::filesystem::path name = std::filesystem::path(relative).lexically_normal();
  // Joined as it is, an absolute name would replace the root and ".." would climb above it.
  if (name.has_root_path() || (!name.empty() && *name.begin() == "..")) return {};
  return Root() / name;
}

}  // namespace engine

/*
 * Resolves the link to the running executable and keeps its parent folder.
 */
#include "platform/storage/resources/ProgramDirectory.h"

#include <system_error>

namespace engine {

std::filesystem::path ProgramDirectory() {
#if defined(__EMSCRIPTEN__)
  return {};
#else
  // Taking an error code keeps a failed link read from throwing.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
#endif
}

}  // namespace engine

/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it on
 * destruction, ignoring deletion errors.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace farmtest {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "farm-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder from " + pattern);
  m_path = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

}  // namespace farmtest

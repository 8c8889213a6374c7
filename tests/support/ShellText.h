#pragma once
// What the tests that run `farm` through a shell share: a word quoted for the shell, and a file read
// back whole (its standard output or error sent there).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace farmtest {

inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace farmtest

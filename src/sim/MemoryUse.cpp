/*
 * Reads the process's resident memory by scanning the kernel's status text line by line.
 * ReadMemoryUse loads the whole text on Linux and hands it to ParseProcStatus, which needs no file
 * and looks up both figures through Field.
 */
#include "sim/MemoryUse.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace sim {

namespace {

// The kB figure of the line "<key>:   1234 kB".
std::optional<std::int64_t> Field(std::string_view status, std::string_view key) {
  for (std::size_t at = 0; at < status.size();) {
    // Without a final newline, find gives npos and min turns it into the text's end, so the last
    // line is still read.
    const std::size_t end = std::min(status.find('\n', at), status.size());
    std::string_view line = status.substr(at, end - at);
    at = end + 1;
    // The size test keeps line[key.size()] in range; the colon stops a key from matching a longer
    // name.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':') continue;
    line.remove_prefix(key.size() + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    std::int64_t kb = 0;
    const auto [rest, ec] = std::from_chars(line.data(), line.data() + line.size(), kb);
    if (ec != std::errc() || rest == line.data()) return std::nullopt;
    return kb;
  }
  return std::nullopt;
}

}  // namespace

std::optional<MemoryUse> ParseProcStatus(std::string_view status) {
  const auto resident = Field(status, "VmRSS");
  const auto peak = Field(status, "VmHWM");
  if (!resident || !peak) return std::nullopt;
  return MemoryUse{*resident, *peak};
}

std::optional<MemoryUse> ReadMemoryUse() {
#if defined(__linux__)
  std::ifstream in("/proc/self/status");
  if (!in) return std::nullopt;
  const std::string status{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ParseProcStatus(status);
#else
  return std::nullopt;
#endif
}

}  // namespace sim

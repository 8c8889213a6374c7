#include "runtime/util/CommandLinePath.h"

namespace KV {

namespace {

// A long name shown in full would bury the message; its start is enough to find it.
std::string Shortened(const std::string& text) {
  constexpr std::size_t kShown = 40;
  return text.size() <= kShown ? text : text.substr(0, kShown) + "...";
}

}  // namespace

std::optional<std::string> CheckPathLength(std::string_view option, const std::filesystem::path& path) {
  const std::string whole = path.string();
  if (whole.size() > kMaxPathBytes)
    return std::string(option) + " \"" + Shortened(whole) + "\" is longer than " + std::to_string(kMaxPathBytes) +
           " bytes";
  for (const std::filesystem::path& part : path) {
    const std::string name = part.string();
    if (name.size() > kMaxFileNameBytes)
      return std::string(option) + " \"" + Shortened(whole) + "\": the name \"" + Shortened(name) + "\" is longer than " +
             std::to_string(kMaxFileNameBytes) + " bytes";
  }
  return std::nullopt;
}

}  // namespace KV

/*
 * Reads whole content files, turning both a refused name and a failed read into an empty optional,
 * so callers need no exception handling for either.
 */
#include "platform/storage/resources/Resources.h"

#include <exception>

#include "platform/log/Log.h"
#include "platform/storage/files/ReadCaps.h"
#include "platform/storage/files/ReadWholeFile.h"
#include "platform/storage/resources/Content.h"

namespace engine {

std::optional<std::string> Resources::LoadText(std::string_view path) {
  const std::filesystem::path file = Content::PathOf(path);
  // A name that PathOf refuses ends here without a warning.
  if (file.empty()) return std::nullopt;
  try {
    return storage::ReadWholeFile(file, storage::kMaxContentFileBytes);
  } catch (const std::exception& failure) {
    // Nothing, like an absent file, but a file that is there and refused says why.
    Log::Warning(std::string("resource ") + std::string(path) + " can not be read: " + failure.what());
    return std::nullopt;
  }
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
  std::optional<std::string> text = LoadText(path);
  if (!text) return std::nullopt;
  // The string carries its length, so zero bytes in a binary file are copied like the others.
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

}  // namespace engine

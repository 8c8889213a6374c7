#include "platform/storage/resources/Resources.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/storage/resources/Content.h"

namespace engine {

std::optional<std::string> Resources::LoadText(std::string_view path) {
  const std::filesystem::path file = Content::PathOf(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
  std::optional<std::string> text = LoadText(path);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

}  // namespace engine

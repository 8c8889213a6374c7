/*
 * Settles which two font files the game uses and loads each into memory. Choose only fills in
 * paths and touches no disk. ReadFontFile does the checking and throws FontError on a failed
 * check, so a buffer it returns has already passed stb's font setup.
 */
#include "render/text/FontFiles.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "render/text/FontError.h"

namespace render {

namespace {

constexpr std::uintmax_t kLargestFont = 64u << 20;  // the CJK face is about 5 MB

// Matches only the two default paths; a font the player named gets no install hint.
std::string Package(const std::filesystem::path& file) {
  if (file == FontFiles::kDefaultMain) return " (install fonts-dejavu-core)";
  if (file == FontFiles::kDefaultCjk) return " (install fonts-wqy-microhei)";
  return "";
}

}  // namespace

FontFiles FontFiles::Choose(const std::filesystem::path& main, const std::filesystem::path& cjk) {
  return {main.empty() ? std::filesystem::path(kDefaultMain) : main, cjk.empty() ? std::filesystem::path(kDefaultCjk) : cjk};
}

std::vector<std::uint8_t> ReadFontFile(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status))
    throw FontError("the font " + file.string() + " cannot be found" + Package(file));
  if (!std::filesystem::is_regular_file(status)) throw FontError("the font " + file.string() + " is not a file");
  // The size is checked before the read, so a huge file is refused without being loaded. The
  // limit, 64u << 20, is 67108864 bytes.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kLargestFont) throw FontError("the font " + file.string() + " is too large to be a font");
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) throw FontError("the font " + file.string() + " cannot be read");
  // Filled only to see whether stb accepts the font, then dropped; callers get the raw bytes.
  stbtt_fontinfo info;
  // The smallest font directory is 12 bytes; stb reads that much before it checks anything.
  const int offset = bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset))
    throw FontError("the font " + file.string() + " is not a TrueType or OpenType font");
  return bytes;
}

}  // namespace render

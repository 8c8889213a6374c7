#pragma once
// The two fonts the game writes with: a Latin font for every text and a CJK font merged in for the
// Chinese glyphs the first one lacks. Both come from Debian packages, at their packages' paths,
// unless the player names others.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace render {

struct FontFiles {
  static constexpr const char* kDefaultMain = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr const char* kDefaultCjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  std::filesystem::path main;
  std::filesystem::path cjk;

  // The given paths, or the defaults for empty ones.
  static FontFiles Choose(const std::filesystem::path& main, const std::filesystem::path& cjk);
};

// The bytes of a TrueType or OpenType font (a collection's first face counts). Throws FontError
// naming the file, and the package that brings it for a default path, when it is missing, not a
// regular file, too large, or not a font.
std::vector<std::uint8_t> ReadFontFile(const std::filesystem::path& file);

}  // namespace render

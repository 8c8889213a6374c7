#pragma once
// The font atlas of the current ImGui context: the Latin face with the CJK face merged in, baked
// at one size for the characters of a GlyphSet. Texts at other sizes scale the baked glyphs.
#include <cstdint>
#include <vector>

#include "render/text/FontFiles.h"
#include "render/text/GlyphSet.h"

struct ImFont;

namespace render {

class UiFonts {
 public:
  static constexpr float kBakePixels = 48.f;

  // Reads both files (FontError when one cannot be used) and builds the atlas.
  explicit UiFonts(const FontFiles& files);

  ImFont* font() const { return font_; }
  GlyphSet& glyphs() { return glyphs_; }
  // Rebuilds the atlas when characters were added since the last build; true when it did (the
  // renderer must upload the atlas texture again).
  bool RebuildIfChanged();

 private:
  void Build();

  std::vector<std::uint8_t> main_;
  std::vector<std::uint8_t> cjk_;
  GlyphSet glyphs_;
  std::vector<std::uint16_t> ranges_;  // must outlive the atlas build
  ImFont* font_ = nullptr;
};

}  // namespace render

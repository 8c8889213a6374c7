/*
 * Keeps the bytes of both fonts in memory and bakes them into ImGui's atlas, again whenever the
 * glyph set has grown.
 */
#include "render/text/UiFonts.h"

#include <imgui.h>

#include "render/text/FontError.h"

namespace render {

static_assert(sizeof(ImWchar) == sizeof(std::uint16_t), "the glyph ranges are built for 16-bit characters");

UiFonts::UiFonts(const FontFiles& files) : main_(ReadFontFile(files.main)), cjk_(ReadFontFile(files.cjk)) {
  Build();
  glyphs_.TakeChanged();
}

// Clearing the atlas destroys its fonts, so a pointer taken from font() before a rebuild must be
// fetched again.
void UiFonts::Build() {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  ranges_ = glyphs_.Ranges();
  const auto* ranges = reinterpret_cast<const ImWchar*>(ranges_.data());
  ImFontConfig config;
  config.FontDataOwnedByAtlas = false;  // the bytes stay ours, for the next rebuild
  config.OversampleH = 2;
  config.OversampleV = 1;
  // The Latin face goes first because MergeMode adds to the font before it; both use the same
  // ranges, and a glyph found here is kept.
  font_ = atlas.AddFontFromMemoryTTF(main_.data(), static_cast<int>(main_.size()), kBakePixels, &config, ranges);
  ImFontConfig merged = config;
  merged.MergeMode = true;  // only what the Latin face lacks comes from here
  atlas.AddFontFromMemoryTTF(cjk_.data(), static_cast<int>(cjk_.size()), kBakePixels, &merged, ranges);
  if (!font_ || !atlas.Build()) throw FontError("the fonts cannot be baked into a texture");
}

bool UiFonts::RebuildIfChanged() {
  if (!glyphs_.TakeChanged()) return false;
  Build();
  return true;
}

}  // namespace render

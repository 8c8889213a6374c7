/*
 * Walks the snapshot in its order and adds each item to the draw list, so later items cover
 * earlier ones. Item corners have y running up and ImGui's points y down, so every position is
 * flipped against the screen height on the way. Text drawn here also registers its characters in
 * the shared glyph set, and those not yet baked appear properly only after the atlas is rebuilt.
 */
#include "render/ui/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>

#include "render/text/UiFonts.h"
#include "render/ui/SpriteTextures.h"
#include "render/ui/UiSnapshot.h"
#include "render/ui/VectorSprites.h"

namespace render {

namespace {

ImU32 Colour(glm::vec4 c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f),
                                               std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)));
}

ImVec2 Flip(glm::vec2 p, float height) { return {p.x, height - p.y}; }

// Corners 0 and 1 end the bottom edge, 0 and 3 the left one. Half a pixel of slant is tolerated
// for rounding.
bool AxisAligned(const UiItem& item) {
  return std::abs(item.corners[0].y - item.corners[1].y) < 0.5f && std::abs(item.corners[0].x - item.corners[3].x) < 0.5f;
}

// The tags Unity-style rich text understands; anything else in angle brackets is text.
bool IsTag(const std::string& text, std::size_t open, std::size_t close) {
  const std::string_view tag(text.data() + open + 1, close - open - 1);
  // Names ending in '=' match as prefixes, so "color=red" is a tag; the others must match whole,
  // so "bold" is not.
  for (std::string_view known : {"color=", "/color", "b", "/b", "i", "/i", "size=", "/size"})
    if (tag == known || (known.back() == '=' && tag.starts_with(known))) return true;
  return false;
}

}  // namespace

// Only the brackets and what is in them go. "<b>5</b> < 6" becomes "5 < 6": the last '<' has no
// closing '>' and is kept as text.
std::string UiPainter::StripTags(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i + 1);
      if (close != std::string::npos && IsTag(text, i, close)) {
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

void UiPainter::PaintImage(const UiItem& item, ImDrawList& list, float screenHeight) {
  if (item.color.a <= 0.f || item.fill <= 0.f) return;
  const glm::vec2 lo = item.Min(), hi = item.Max();
  // A filled image shows its part from the left; the clip cuts what lies beyond.
  const bool clipped = item.fill < 1.f;
  // Clipping keeps the picture at full size instead of squeezing it. From x 100 to 300 with a fill
  // of 0.25, the clip ends at x 150. The top of the clip comes from hi.y because of the flip.
  if (clipped) list.PushClipRect(ImVec2(lo.x, screenHeight - hi.y), ImVec2(lo.x + (hi.x - lo.x) * item.fill, screenHeight - lo.y), true);
  const ImU32 tint = Colour(item.color);
  const std::optional<SpriteTexture> texture = item.sprite.empty() ? std::nullopt : textures_.Find(item.sprite);
  if (texture) {
    // Corners in the picture's order: top-left, top-right, bottom-right, bottom-left.
    list.AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture->texture)),
                      Flip(item.corners[3], screenHeight), Flip(item.corners[2], screenHeight),
                      Flip(item.corners[1], screenHeight), Flip(item.corners[0], screenHeight),
                      ImVec2(texture->uvMin.x, texture->uvMin.y), ImVec2(texture->uvMax.x, texture->uvMin.y),
                      ImVec2(texture->uvMax.x, texture->uvMax.y), ImVec2(texture->uvMin.x, texture->uvMax.y), tint);
  } else if (item.sprite.empty() || !AxisAligned(item) ||
             !PaintVectorSprite(list, item.sprite, {lo.x, screenHeight - hi.y}, {hi.x, screenHeight - lo.y}, item.color)) {
    // The plain rectangle serves items without a sprite, rotated ones without a texture, and names
    // PaintVectorSprite does not draw. The vector look takes just two opposite corners, so it
    // cannot follow a rotation.
    list.AddQuadFilled(Flip(item.corners[3], screenHeight), Flip(item.corners[2], screenHeight),
                       Flip(item.corners[1], screenHeight), Flip(item.corners[0], screenHeight), tint);
  }
  if (clipped) list.PopClipRect();
}

void UiPainter::PaintText(const UiItem& item, ImDrawList& list, float screenHeight) {
  if (item.color.a <= 0.f || item.fontPixels < 1.f) return;
  // The lines below point into this string, so it must stay unchanged until they are drawn.
  shown_ = StripTags(item.text);
  fonts_.glyphs().Add(shown_);
  ImFont* font = fonts_.font();
  const float size = item.fontPixels;
  const glm::vec2 lo = item.Min(), hi = item.Max();
  const float width = std::max(hi.x - lo.x, 1.f);
  // Wrapping takes a scale relative to the baked size: 24 pixels from a 48 pixel font is 0.5.
  const float scale = size / font->FontSize;
  // Lines broken at the rectangle's width, each centred; the block centred in the height.
  const char* begin = shown_.data();
  const char* end = begin + shown_.size();
  struct Line {
    const char* from;
    const char* to;
    float width;
  };
  Line lines[32];
  int count = 0;
  // Each turn stores one line, up to the array's 32; text beyond that is not drawn.
  for (const char* at = begin; at < end && count < 32;) {
    const char* newline = std::find(at, end, '\n');
    const char* cut = font->CalcWordWrapPositionA(scale, at, newline, width);
    if (cut == at) cut = at + 1;  // a character wider than the box still shows
    const char* to = std::min(cut, newline);
    lines[count++] = {at, to, font->CalcTextSizeA(size, FLT_MAX, 0.f, at, to).x};
    at = to;
    // Spaces at the break are dropped so the next line does not start with them. At most one
    // newline is eaten, so "a\n\nb" keeps its blank line and gives three lines.
    while (at < end && (*at == ' ' || *at == '\n')) {
      const bool wasNewline = *at == '\n';
      ++at;
      if (wasNewline) break;
    }
  }
  // On a screen 1080 high, a box from y 500 to 600 with two lines of 24 starts at 1080 - 550 - 24
  // = 506.
  const float top = screenHeight - (lo.y + hi.y) * 0.5f - static_cast<float>(count) * size * 0.5f;
  // Weighted brightness, with green counting most. White gives 1 and gets a shadow; pure red gives
  // 0.3 and does not.
  const float luma = 0.3f * item.color.r + 0.59f * item.color.g + 0.11f * item.color.b;
  const ImU32 colour = Colour(item.color);
  const ImU32 shadow = Colour({0.f, 0.f, 0.f, 0.35f * item.color.a});
  const float drop = std::max(1.f, size * 0.05f);
  for (int i = 0; i < count; ++i) {
    const ImVec2 at((lo.x + hi.x) * 0.5f - lines[i].width * 0.5f, top + static_cast<float>(i) * size);
    // The shadow goes in first so the text lies over it.
    if (luma > 0.6f) list.AddText(font, size, ImVec2(at.x + drop, at.y + drop), shadow, lines[i].from, lines[i].to);
    list.AddText(font, size, at, colour, lines[i].from, lines[i].to);
  }
}

void UiPainter::Paint(const UiSnapshot& snapshot, ImDrawList& list, float screenHeight) {
  for (const UiItem& item : snapshot.items()) {
    if (item.kind == UiItem::Kind::Image)
      PaintImage(item, list, screenHeight);
    else
      PaintText(item, list, screenHeight);
  }
}

}  // namespace render

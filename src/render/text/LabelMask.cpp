/*
 * Keeps the drawable-pixel boxes of the HUD's images and tests label boxes against them. Collect
 * replaces the list, Covers reads it, and ProjectQuad brings a world quad into the same pixels so
 * the two can be compared.
 */
#include "render/text/LabelMask.h"

#include <algorithm>

#include "render/ui/UiSnapshot.h"

namespace render {

namespace {

// A box above this part of the screen is a backdrop, not a HUD piece.
constexpr float kBackdropShare = 0.6f;
constexpr float kInvisibleAlpha = 0.02f;

}  // namespace

void LabelMask::Collect(std::span<const UiItem> items, glm::vec2 screen, glm::vec2 drawable) {
  boxes_.clear();
  if (screen.x <= 0.f || screen.y <= 0.f) return;
  const glm::vec2 scale = drawable / screen;
  // A 1000x500 screen on a 2000x1000 drawable scales by 2, so an image larger than 0.6 * 2,000,000
  // = 1,200,000 square pixels is left out.
  const float screenArea = drawable.x * drawable.y;
  for (const UiItem& item : items) {
    if (item.kind != UiItem::Kind::Image || item.color.a < kInvisibleAlpha) continue;
    const ScreenBox box{item.Min() * scale, item.Max() * scale};
    const glm::vec2 size = box.max - box.min;
    if (size.x <= 0.f || size.y <= 0.f || size.x * size.y > kBackdropShare * screenArea) continue;
    boxes_.push_back(box);
  }
}

bool LabelMask::Covers(const ScreenBox& label) const {
  return std::any_of(boxes_.begin(), boxes_.end(), [&](const ScreenBox& hud) { return hud.Overlaps(label); });
}

bool LabelMask::ProjectQuad(std::span<const glm::vec3, 4> corners, const glm::mat4& viewProjection,
                            const glm::ivec4& viewport, ScreenBox& out) {
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& corner : corners) {
    const glm::vec4 clip = viewProjection * glm::vec4(corner, 1.f);
    // With w at or below zero the division would mirror the point or blow it up, so the quad is
    // given up and `out` stays untouched.
    if (clip.w <= 1e-6f) return false;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 pixel = glm::vec2(viewport.x, viewport.y) + (ndc * 0.5f + 0.5f) * glm::vec2(viewport.z, viewport.w);
    lo = glm::min(lo, pixel);
    hi = glm::max(hi, pixel);
  }
  out = {lo, hi};
  return true;
}

}  // namespace render

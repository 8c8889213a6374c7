/*
 * Draws sprites as ImGui shapes chosen by name. PaintVectorSprite drops the path before the last
 * slash, Find looks the remaining name up in a fixed table, and the painter it returns appends
 * primitives to the caller's draw list. Painters keep no state between calls and take their
 * proportions from the box, so a sprite scales with it. Later primitives cover earlier ones, which
 * makes the order of calls inside a painter part of the picture.
 */
#include "render/ui/VectorSprites.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace render {

namespace {

ImVec2 V(glm::vec2 p) { return {p.x, p.y}; }

// Clamping after the tint has been multiplied in lets a tint above 1 brighten without overflowing:
// 0.5 * 1.5 gives 0.75, while 0.85 * 1.5 stops at 1.
ImU32 Colour(glm::vec4 c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f),
                                               std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)));
}

// A colour of the drawing, tinted as a sprite's pixels are.
ImU32 Tinted(glm::vec3 rgb, glm::vec4 tint, float alpha = 1.f) { return Colour(glm::vec4(rgb, alpha) * tint); }

// Pixels with y down, so min is the top-left corner. Nothing here checks that max exceeds min;
// PaintVectorSprite turns empty boxes away before a painter sees one.
struct Box {
  glm::vec2 min, max;
  glm::vec2 size() const { return max - min; }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  // A point by fractions of the box (0,0 top-left).
  glm::vec2 at(float fx, float fy) const { return min + size() * glm::vec2(fx, fy); }
  float shorter() const { return std::min(size().x, size().y); }
};

// The square in the middle of the box: icons keep their proportions.
Box Square(const Box& b) {
  // A box from (0, 0) to (200, 100) has side 100 and centre (100, 50), giving (50, 0) to (150,
  // 100).
  const float side = b.shorter();
  const glm::vec2 c = b.centre();
  return {c - side * 0.5f, c + side * 0.5f};
}

// The cap in pixels stops large boxes from turning into blobs. With Panel's 0.12 and 28, a shorter
// side of 100 gives 12, and one of 400 would give 48 but gets 28.
float Rounding(const Box& b, float fraction, float most) { return std::min(b.shorter() * fraction, most); }

void Panel(ImDrawList& l, const Box& b, glm::vec4 tint) {
  const float r = Rounding(b, 0.12f, 28.f);
  l.AddRectFilled(V(b.min), V(b.max), Tinted({1.f, 1.f, 1.f}, tint), r);
  // The border scales with the panel but never drops under one pixel: a shorter side of 60 would
  // give 0.9 and gets 1.
  l.AddRect(V(b.min), V(b.max), Tinted({0.78f, 0.76f, 0.72f}, tint), r, 0, std::max(1.f, b.shorter() * 0.015f));
}

void Button(ImDrawList& l, const Box& b, glm::vec4 tint) {
  const float r = Rounding(b, 0.22f, 24.f);
  // The darker slab starts one lip lower and the face ends one lip higher, so a strip of the slab
  // shows under the face. At height 50 the lip is 4 pixels; at height 20 the minimum of 2 applies.
  const float lip = std::max(2.f, b.size().y * 0.08f);
  l.AddRectFilled(V(b.min + glm::vec2(0.f, lip)), V(b.max), Tinted({0.72f, 0.7f, 0.68f}, tint), r);
  l.AddRectFilled(V(b.min), V(b.max - glm::vec2(0.f, lip)), Tinted({1.f, 1.f, 1.f}, tint), r);
  // A soft highlight along the top reads as a raised face.
  l.AddRectFilled(V(b.min + glm::vec2(r * 0.5f, lip * 0.6f)), V(glm::vec2(b.max.x - r * 0.5f, b.min.y + lip * 1.4f)),
                  Colour({1.f, 1.f, 1.f, 0.25f * tint.a}), lip);
}

void Tab(ImDrawList& l, const Box& b, glm::vec4 tint) {
  const float r = Rounding(b, 0.25f, 22.f);
  // Only the top corners are rounded; the bottom edge stays straight.
  l.AddRectFilled(V(b.min), V(b.max), Tinted({1.f, 1.f, 1.f}, tint), r, ImDrawFlags_RoundCornersTop);
}

void CheckBox(ImDrawList& l, const Box& b, glm::vec4 tint) {
  const Box s = Square(b);
  const float r = Rounding(s, 0.2f, 14.f);
  l.AddRectFilled(V(s.min), V(s.max), Tinted({0.95f, 0.95f, 0.95f}, tint), r);
  l.AddRect(V(s.min), V(s.max), Tinted({0.45f, 0.45f, 0.45f}, tint), r, 0, std::max(1.5f, s.shorter() * 0.08f));
}

void CheckMark(ImDrawList& l, const Box& b, glm::vec4 tint) {
  const Box s = Square(b);
  // In a 100 pixel square the stroke runs (20, 52), (42, 74), (82, 28): short down, then long up.
  // CheckBox uses the same Square, so a mark painted into the same box lands inside it.
  const ImVec2 points[3] = {V(s.at(0.2f, 0.52f)), V(s.at(0.42f, 0.74f)), V(s.at(0.82f, 0.28f))};
  l.AddPolyline(points, 3, Tinted({0.2f, 0.62f, 0.25f}, tint), 0, std::max(2.f, s.shorter() * 0.14f));
}

void StickBackground(ImDrawList& l, const Box& b, glm::vec4 tint) {
  const Box s = Square(b);
  const float radius = s.shorter() * 0.5f;
  l.AddCircleFilled(V(s.centre()), radius, Tinted({0.2f, 0.2f, 0.2f}, tint, 0.5f), 48);
  // ImGui centres a stroke on its radius, so the ring is inset by half its width. In a 100 pixel
  // square, radius 48 and width 4 cover 46 to 50, flush with the disc.
  l.AddCircle(V(s.centre()), radius - s.shorter() * 0.02f, Tinted({1.f, 1.f, 1.f}, tint), 48, s.shorter() * 0.04f);
}

void StickHandle(ImDrawList& l, const Box& b, glm::vec4 tint) {
  const Box s = Square(b);
  const float radius = s.shorter() * 0.5f;
  l.AddCircleFilled(V(s.centre()), radius, Tinted({0.85f, 0.85f, 0.85f}, tint), 40);
  // Smaller and shifted up, the face leaves a thicker rim below. At radius 50 it shows 3 pixels of
  // rim on top and 11 at the bottom.
  l.AddCircleFilled(V(s.centre() - glm::vec2(0.f, radius * 0.08f)), radius * 0.86f, Tinted({1.f, 1.f, 1.f}, tint), 40);
}

void Coin(ImDrawList& l, const Box& b, glm::vec4 tint) {
  const Box s = Square(b);
  const float radius = s.shorter() * 0.48f;
  const glm::vec2 c = s.centre();
  l.AddCircleFilled(V(c), radius, Tinted({0.85f, 0.52f, 0.08f}, tint), 40);
  l.AddCircleFilled(V(c - glm::vec2(0.f, radius * 0.06f)), radius * 0.86f, Tinted({1.f, 0.8f, 0.2f}, tint), 40);
  l.AddCircle(V(c), radius * 0.6f, Tinted({0.9f, 0.6f, 0.12f}, tint), 32, std::max(1.f, radius * 0.1f));
  // Colour instead of Tinted: the glint keeps its own near-white and takes only the tint's alpha,
  // so it fades with the sprite but is not recoloured.
  l.AddCircleFilled(V(c + glm::vec2(-radius * 0.3f, -radius * 0.38f)), radius * 0.12f, Colour({1.f, 1.f, 0.9f, 0.8f * tint.a}), 12);
}

void Clock(ImDrawList& l, const Box& b, glm::vec4 tint) {
  const Box s = Square(b);
  const float radius = s.shorter() * 0.44f;
  const glm::vec2 c = s.centre();
  l.AddCircleFilled(V(c), radius, Tinted({0.3f, 0.52f, 0.85f}, tint), 36);
  l.AddCircleFilled(V(c), radius * 0.78f, Tinted({1.f, 1.f, 1.f}, tint), 36);
  const float w = std::max(1.5f, radius * 0.12f);
  // Up is negative y. Both hands, 0.6 and 0.45 of the radius long, end inside the white face at
  // 0.78.
  l.AddLine(V(c), V(c + glm::vec2(0.f, -radius * 0.6f)), Tinted({0.2f, 0.2f, 0.25f}, tint), w);
  l.AddLine(V(c), V(c + glm::vec2(radius * 0.45f, 0.f)), Tinted({0.2f, 0.2f, 0.25f}, tint), w);
}

void Chicken(ImDrawList& l, const Box& b, glm::vec4 tint) {
  const Box s = Square(b);
  const float u = s.shorter();
  l.AddCircleFilled(V(s.at(0.46f, 0.62f)), u * 0.3f, Tinted({1.f, 1.f, 1.f}, tint), 32);  // body
  l.AddCircleFilled(V(s.at(0.66f, 0.34f)), u * 0.17f, Tinted({1.f, 1.f, 1.f}, tint), 24);  // head
  l.AddCircle(V(s.at(0.46f, 0.62f)), u * 0.3f, Tinted({0.7f, 0.66f, 0.6f}, tint), 32, std::max(1.f, u * 0.03f));
  l.AddCircleFilled(V(s.at(0.64f, 0.16f)), u * 0.07f, Tinted({0.9f, 0.2f, 0.15f}, tint), 12);  // comb
  l.AddCircleFilled(V(s.at(0.72f, 0.18f)), u * 0.06f, Tinted({0.9f, 0.2f, 0.15f}, tint), 12);
  // The beak's base at x 0.8 lies within the head, which reaches 0.83, so no gap opens between
  // them.
  l.AddTriangleFilled(V(s.at(0.8f, 0.3f)), V(s.at(0.95f, 0.36f)), V(s.at(0.8f, 0.42f)), Tinted({0.98f, 0.62f, 0.1f}, tint));
  l.AddCircleFilled(V(s.at(0.69f, 0.31f)), u * 0.03f, Tinted({0.1f, 0.1f, 0.1f}, tint), 8);  // eye
}

void Egg(ImDrawList& l, const Box& b, glm::vec4 tint) {
  const Box s = Square(b);
  const float u = s.shorter();
  const glm::vec2 c = s.at(0.5f, 0.55f);
  // An egg: a circle below, a narrower one above, joined.
  l.AddCircleFilled(V(c), u * 0.3f, Tinted({0.98f, 0.9f, 0.76f}, tint), 32);
  // Both circles need the same colour to read as one outline. Together they span 0.15 to 0.85 of
  // the height, which is why the lower centre sits at 0.55.
  l.AddCircleFilled(V(c - glm::vec2(0.f, u * 0.16f)), u * 0.24f, Tinted({0.98f, 0.9f, 0.76f}, tint), 32);
  l.AddCircleFilled(V(c + glm::vec2(-u * 0.1f, -u * 0.2f)), u * 0.06f, Colour({1.f, 1.f, 1.f, 0.8f * tint.a}), 12);
}

void Worker(ImDrawList& l, const Box& b, glm::vec4 tint) {
  const Box s = Square(b);
  const float u = s.shorter();
  l.AddRectFilled(V(s.at(0.24f, 0.56f)), V(s.at(0.76f, 0.95f)), Tinted({0.25f, 0.45f, 0.8f}, tint), u * 0.14f);
  l.AddCircleFilled(V(s.at(0.5f, 0.36f)), u * 0.19f, Tinted({0.98f, 0.8f, 0.64f}, tint), 24);
  // Drawn after the head to cover its top. The brim follows, wider than the cap and overlapping
  // its lower edge.
  l.AddRectFilled(V(s.at(0.3f, 0.14f)), V(s.at(0.7f, 0.28f)), Tinted({0.95f, 0.7f, 0.15f}, tint), u * 0.08f,
                  ImDrawFlags_RoundCornersTop);
  l.AddRectFilled(V(s.at(0.26f, 0.25f)), V(s.at(0.78f, 0.3f)), Tinted({0.85f, 0.6f, 0.1f}, tint));
}

void Speed(ImDrawList& l, const Box& b, glm::vec4 tint) {
  const Box s = Square(b);
  const float w = std::max(2.f, s.shorter() * 0.13f);
  // Two chevrons pointing right, spanning 0.22 to 0.48 and 0.5 to 0.76.
  for (float x : {0.22f, 0.5f}) {
    const ImVec2 points[3] = {V(s.at(x, 0.22f)), V(s.at(x + 0.26f, 0.5f)), V(s.at(x, 0.78f))};
    l.AddPolyline(points, 3, Tinted({0.2f, 0.68f, 0.35f}, tint), 0, w);
  }
}

void Bag(ImDrawList& l, const Box& b, glm::vec4 tint) {
  const Box s = Square(b);
  const float u = s.shorter();
  l.AddCircleFilled(V(s.at(0.5f, 0.64f)), u * 0.32f, Tinted({0.76f, 0.56f, 0.32f}, tint), 32);
  // The neck's tip at y 0.4 reaches into the sack, whose top is at 0.32, so the two join; the tie
  // goes over both.
  l.AddTriangleFilled(V(s.at(0.34f, 0.18f)), V(s.at(0.66f, 0.18f)), V(s.at(0.5f, 0.4f)), Tinted({0.76f, 0.56f, 0.32f}, tint));
  l.AddLine(V(s.at(0.36f, 0.36f)), V(s.at(0.64f, 0.36f)), Tinted({0.45f, 0.3f, 0.15f}, tint), std::max(1.5f, u * 0.06f));
}

using Painter = void (*)(ImDrawList&, const Box&, glm::vec4);

// Exact, case-sensitive match. A new sprite needs a painter with this signature and a row in the
// table.
Painter Find(std::string_view name) {
  static const std::pair<std::string_view, Painter> painters[] = {
      {"Panel", Panel},        {"Button", Button},     {"Tab", Tab},
      {"CheckBox", CheckBox},  {"CheckMark", CheckMark}, {"Stick_Background", StickBackground},
      {"Stick_Handle", StickHandle}, {"Icon_Coin", Coin}, {"Icon_Clock", Clock},
      {"Icon_Chicken", Chicken}, {"Icon_Egg", Egg},   {"Icon_Worker", Worker},
      {"Icon_Speed", Speed},   {"Icon_Bag", Bag},
  };
  for (const auto& [key, painter] : painters)
    if (key == name) return painter;
  return nullptr;
}

}  // namespace

bool PaintVectorSprite(ImDrawList& list, std::string_view sprite, glm::vec2 min, glm::vec2 max, glm::vec4 tint) {
  const std::size_t slash = sprite.rfind('/');
  const Painter painter = Find(slash == std::string_view::npos ? sprite : sprite.substr(slash + 1));
  // A known sprite with an empty box draws nothing yet returns true, so the caller does not fall
  // back to its rectangle; only an unknown name returns false.
  if (!painter || max.x <= min.x || max.y <= min.y) return painter != nullptr;
  painter(list, {min, max}, tint);
  return true;
}

}  // namespace render

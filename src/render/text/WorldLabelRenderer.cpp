/*
 * Turns labels into textured glyph quads in world space and draws them with one call. For each
 * label Draw asks LabelBox whether the HUD covers it, and otherwise AddLabel appends its rim and
 * text through AddText. Place works out the label's axes, scale and corner for both paths, so the
 * tested box and the drawn text agree. The vertices gather in one list that is uploaded once all
 * labels are through.
 */
#include "render/text/WorldLabelRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

#include "render/text/GlyphSet.h"
#include "render/text/UiFonts.h"

namespace render {

namespace {

constexpr const char* kVertex = FARM_GLSL_PROLOGUE R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = FARM_GLSL_PROLOGUE R"(
uniform sampler2D uFont;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 t = texture(uFont, vUv);
  if (t.a * vColor.a < 0.02) discard;
  fragColor = vec4(vColor.rgb * t.rgb, vColor.a * t.a);
}
)";

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The smallest height a label's line takes on screen, as a share of the view's height.
constexpr float kMinScreenShare = 0.022f;

}  // namespace

// The vertex array records the buffer bound at each pointer call, so the buffer must be bound
// first. Draw later resizes the storage of that same buffer, which leaves these pointers valid.
WorldLabelRenderer::WorldLabelRenderer() : program_("label", kVertex, kFragment) {
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &buffer_);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
  gl::BindVertexArray(0);
}

WorldLabelRenderer::~WorldLabelRenderer() {
  gl::DeleteBuffers(1, &buffer_);
  gl::DeleteVertexArrays(1, &vao_);
}

// Walks the text with a pen `x` in baked pixels and appends six vertices for each visible glyph.
// `origin` is the top left of the line, and `pixel` turns baked pixels into world units.
void WorldLabelRenderer::AddText(const std::string& text, const ImFont& font, glm::vec3 origin, glm::vec3 right,
                                 glm::vec3 up, float pixel, glm::vec4 color) {
  // Glyph boxes are in the baked font's pixels, y running down from the top of the line.
  float x = 0.f;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = GlyphSet::Next(text, i);
    if (c < 0x20) continue;  // a label is one line; control characters have no glyph
    // Characters above U+FFFF don't fit the 16-bit glyph ranges, so they are looked up as U+FFFD.
    const ImFontGlyph* g = font.FindGlyph(static_cast<ImWchar>(c <= 0xFFFF ? c : 0xFFFD));
    if (!g) continue;
    if (g->Visible) {
      const auto at = [&](float gx, float gy) { return origin + right * ((x + gx) * pixel) - up * (gy * pixel); };
      const Vertex a{at(g->X0, g->Y0), {g->U0, g->V0}, color}, b{at(g->X1, g->Y0), {g->U1, g->V0}, color},
          c2{at(g->X1, g->Y1), {g->U1, g->V1}, color}, d{at(g->X0, g->Y1), {g->U0, g->V1}, color};
      vertices_.insert(vertices_.end(), {a, b, c2, a, c2, d});
    }
    // Glyphs without a picture, such as a space, still move the pen.
    x += g->AdvanceX;
  }
}

WorldLabelRenderer::Placement WorldLabelRenderer::Place(const WorldLabel& label, const ImFont& font,
                                                       const WorldView& view) {
  glm::vec3 right, up;
  if (label.faceCamera) {
    // The camera's own axes: the rows of the view's rotation.
    right = glm::vec3(view.view[0][0], view.view[1][0], view.view[2][0]);
    up = glm::vec3(view.view[0][1], view.view[1][1], view.view[2][1]);
  } else {
    right = label.rotation * glm::vec3(1.f, 0.f, 0.f);
    up = label.rotation * glm::vec3(0.f, 1.f, 0.f);
  }
  // A far label keeps a readable size: never shorter on screen than a share of the view's height.
  float size = label.size;
  // Depth is measured along the view direction, not as distance, because that is what perspective
  // divides by. A label level with the camera or behind it keeps its own size.
  const float depth = glm::dot(label.anchor - view.position, view.forward);
  if (depth > 0.f && view.viewport.w > 0) {
    // The world height the view spans at this depth: with a 60 degree field and depth 100 it is
    // about 115.5, so a line is at least 0.022 * 115.5 = 2.54 units high.
    const float worldPerScreen = 2.f * depth * std::tan(glm::radians(view.fieldOfView) * 0.5f);
    size = std::max(size, kMinScreenShare * worldPerScreen);
  }
  const float pixel = size / font.FontSize;  // world units per baked pixel
  // FLT_MAX with a wrap width of 0 turns off line breaking. The result is in baked pixels, like
  // the pen in AddText.
  const float width = font.CalcTextSizeA(font.FontSize, FLT_MAX, 0.f, label.text.data(), label.text.data() + label.text.size()).x;
  // Half the width to the left and half a line up, which centres the text on the anchor.
  const glm::vec3 origin = label.anchor - right * (width * 0.5f * pixel) + up * (font.FontSize * 0.5f * pixel);
  return {origin, right, up, pixel, width};
}

// Returns false when a corner is behind the camera; Draw then treats the label as not covered.
bool WorldLabelRenderer::LabelBox(const WorldLabel& label, const ImFont& font, const WorldView& view, ScreenBox& out) {
  const Placement at = Place(label, font, view);
  const glm::vec3 across = at.right * (at.width * at.pixel), down = at.up * (font.FontSize * at.pixel);
  const glm::vec3 corners[4] = {at.origin, at.origin + across, at.origin - down, at.origin + across - down};
  return LabelMask::ProjectQuad(corners, view.viewProjection(), view.viewport, out);
}

// Lays down four rim copies and then the text. The order matters: labels write no depth, so later
// triangles blend over earlier ones.
void WorldLabelRenderer::AddLabel(const WorldLabel& label, const ImFont& font, const WorldView& view) {
  const Placement at = Place(label, font, view);
  // The rim: the text in dark, nudged a little each way, under the text itself.
  const float nudge = font.FontSize * 0.06f * at.pixel;
  // The rim's alpha follows the label's, so both fade together.
  const glm::vec4 rim(0.08f, 0.1f, 0.08f, 0.85f * label.color.a);
  for (const glm::vec2 d : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
    AddText(label.text, font, at.origin + (at.right * d.x + at.up * d.y) * nudge, at.right, at.up, at.pixel, rim);
  AddText(label.text, font, at.origin, at.right, at.up, at.pixel, label.color);
}

void WorldLabelRenderer::Draw(std::span<const WorldLabel> labels, UiFonts& fonts, unsigned fontTexture,
                              const WorldView& view, const LabelMask& hud) {
  // Cleared here and not after drawing, because triangles() reports from this list between calls.
  vertices_.clear();
  hidden_ = 0;
  const ImFont* font = fonts.font();
  for (const WorldLabel& label : labels) {
    // Registered before the HUD test, so a covered label's characters also reach the next atlas
    // rebuild.
    fonts.glyphs().Add(label.text);
    ScreenBox box;
    // An empty mask skips the projection. LabelBox must come before Covers, since it fills `box`.
    if (!hud.boxes().empty() && LabelBox(label, *font, view, box) && hud.Covers(box)) {
      ++hidden_;
      continue;
    }
    AddLabel(label, *font, view);
  }
  if (vertices_.empty()) return;
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Storage grows by half more than needed, so 1000 vertices reserve room for 1500, and it never
  // shrinks. Frames that fit only overwrite the start of the buffer.
  if (vertices_.size() > capacity_) {
    capacity_ = vertices_.size() * 3 / 2;
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
  }
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
  gl::Viewport(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_FALSE);  // labels hide behind the world, never each other
  // A label with a fixed rotation may be seen from behind, where culling could drop its quads.
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  gl::BlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the colour
  // factors would give 0.5.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uViewProjection", view.viewProjection());
  program_.Set("uFont", 0);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, fontTexture);
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  // A depth mask left off would also stop later depth clears from working.
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_DEPTH_TEST);
  gl::BindVertexArray(0);
}

}  // namespace render

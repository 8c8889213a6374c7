#pragma once
// Draws the world's labels (WorldText: the prices on the plates, the station signs) as text in the
// scene: glyphs of the UI font on quads placed in 3D, hidden behind what stands in front of them,
// with a dark rim so white figures read on any ground. Facing labels turn to the camera. A label
// that would show over the HUD (its box on screen touching one of the mask's) is left out. A far
// label grows to stay readable (a line never less than 2.2% of the view's height).
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl/GlProgram.h"
#include "render/text/LabelMask.h"
#include "render/world/WorldSnapshot.h"
#include "render/world/WorldView.h"

struct ImFont;

namespace render {

class UiFonts;

class WorldLabelRenderer {
 public:
  WorldLabelRenderer();
  ~WorldLabelRenderer();
  WorldLabelRenderer(const WorldLabelRenderer&) = delete;
  WorldLabelRenderer& operator=(const WorldLabelRenderer&) = delete;

  // Draws into the view's viewport over the world just drawn (its depth buffer still there).
  void Draw(std::span<const WorldLabel> labels, UiFonts& fonts, unsigned fontTexture, const WorldView& view,
            const LabelMask& hud = LabelMask());
  // Of the last Draw (one draw call holds them all).
  std::size_t triangles() const { return vertices_.size() / 3; }
  // Of the last Draw: the labels left out because the HUD covers them.
  std::size_t hidden() const { return hidden_; }
  // Where a label's text would stand on screen, for the font's metrics.
  static bool LabelBox(const WorldLabel& label, const ImFont& font, const WorldView& view, ScreenBox& out);

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  struct Placement {
    glm::vec3 origin, right, up;
    float pixel, width;
  };
  static Placement Place(const WorldLabel& label, const ImFont& font, const WorldView& view);
  void AddLabel(const WorldLabel& label, const ImFont& font, const WorldView& view);
  void AddText(const std::string& text, const ImFont& font, glm::vec3 origin, glm::vec3 right, glm::vec3 up,
               float pixel, glm::vec4 color);

  GlProgram program_;
  unsigned vao_ = 0;
  unsigned buffer_ = 0;
  std::size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  std::size_t hidden_ = 0;
};

}  // namespace render

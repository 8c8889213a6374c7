#pragma once
// Draws the world's labels (WorldText: the prices on the plates, the station signs) as text in the
// scene: glyphs of the UI font on quads placed in 3D, hidden behind what stands in front of them,
// with a dark rim so white figures read on any ground. Facing labels turn to the camera.
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl/GlProgram.h"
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
  void Draw(std::span<const WorldLabel> labels, UiFonts& fonts, unsigned fontTexture, const WorldView& view);
  // Of the last Draw (one draw call holds them all).
  std::size_t triangles() const { return vertices_.size() / 3; }

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  void AddLabel(const WorldLabel& label, const ImFont& font, const WorldView& view);
  void AddText(const std::string& text, const ImFont& font, glm::vec3 origin, glm::vec3 right, glm::vec3 up,
               float pixel, glm::vec4 color);

  GlProgram program_;
  unsigned vao_ = 0;
  unsigned buffer_ = 0;
  std::size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace render

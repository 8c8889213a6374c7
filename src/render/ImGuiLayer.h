#pragma once
// Dear ImGui as the UI's painter: its context, Debian's OpenGL 3 backend for drawing, and one
// draw list per frame that the UI, the effects and the ad panel paint into. ImGui's own windows
// and input are not used: the game's widgets take the pointer through the engine.
#include <glm/glm.hpp>

struct ImDrawList;

namespace render {

class ImGuiLayer {
 public:
  ImGuiLayer();
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // Uploads the font atlas once it is built, and again after every rebuild.
  void ReloadFontTexture();
  // Starts a frame of `display` pixels; what is painted into the list shows at End.
  ImDrawList& Begin(glm::ivec2 display, float deltaSeconds);
  void End();

 private:
  bool deviceObjects_ = false;
};

}  // namespace render

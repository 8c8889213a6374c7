#pragma once
// Where the world is seen from for one frame: the camera's matrices, its place and the pixels
// of its viewport (origin bottom-left, as the engine's screen points).
#include <glm/glm.hpp>

namespace engine {
class Camera;
}

namespace render {

struct WorldView {
  glm::mat4 view{1.f};
  glm::mat4 projection{1.f};
  glm::vec3 position{0.f};
  glm::vec3 forward{0.f, 0.f, 1.f};
  glm::ivec4 viewport{0, 0, 1, 1};  // x, y, width, height in pixels
  float fieldOfView = 60.f;         // vertical, degrees
  float aspect = 1.f;

  // The camera's view, moved by `shake` (metres along the camera's right and up) for a screen shake.
  static WorldView FromCamera(const engine::Camera& camera, glm::vec2 shake = glm::vec2(0.f));
  glm::mat4 viewProjection() const { return projection * view; }
};

}  // namespace render

/*
 * Turns an engine camera into the matrices, eye position and pixel viewport that one frame is
 * drawn with. A shake alters the view matrix alone.
 */
#include "render/world/WorldView.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/Camera.h"
#include "platform/object/Transform.h"

namespace render {

WorldView WorldView::FromCamera(const engine::Camera& camera, glm::vec2 shake) {
  WorldView v;
  const engine::Transform& t = camera.transform();
  v.position = t.position();
  v.forward = t.forward();
  // The shake moves the eye in the camera's own plane, so the picture slides without turning.
  const glm::vec3 offset = t.right() * shake.x + t.up() * shake.y;
  // Shifting the world by -offset before the camera's matrix equals moving the eye by +offset.
  v.view = camera.worldToCameraMatrix() * glm::translate(glm::mat4(1.f), -offset);
  v.projection = camera.projectionMatrix();
  const engine::Rect r = camera.pixelRect();
  // Width and height stay at least 1, so a collapsed camera rectangle still gives a valid
  // viewport.
  v.viewport = {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                std::max(1, static_cast<int>(std::lround(r.width))), std::max(1, static_cast<int>(std::lround(r.height)))};
  v.fieldOfView = camera.fieldOfView();
  v.aspect = camera.aspect();
  return v;
}

}  // namespace render

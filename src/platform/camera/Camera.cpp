/*
 * Converts points between world, camera, viewport and pixel space, and builds the matching rays
 * and matrices. World to screen goes through camera space and the normalized viewport, and the way
 * back undoes those steps in reverse, with z carried along as the distance in front of the camera.
 * Viewport size is worked out from Screen and m_rect on each call, so a resize shows in the next
 * conversion.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/Screen.h"
#include "platform/math/StableSort.h"
#include "platform/object/GameObject.h"
#include "platform/object/LiveList.h"
#include "platform/scene/FirstLive.h"
#include "platform/scene/SceneManager.h"

namespace engine {

namespace {
constexpr float kMinDepth = 1e-6f;  // keeps a point on the camera plane from dividing by zero
}

Camera::Camera() { LiveList<Camera>::Add(this); }
Camera::~Camera() { LiveList<Camera>::Remove(this); }

Camera* Camera::main() {
  return FirstLive<Camera>([](const Camera& c) { return c.enabled() && c.gameObject().CompareTag(kMainCameraTag); });
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : SceneManager::Get().FindObjectsOfType<Camera>())
    if (c->enabled()) out.push_back(c);
  StableSort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  return out;
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // Clamps the edges rather than the size, so a part off screen is cut away: x -0.5 with width 1
  // gives edges 0 and 0.5, half the screen wide.
  const float x0 = std::clamp(m_rect.x, 0.f, 1.f), x1 = std::clamp(m_rect.xMax(), 0.f, 1.f);
  const float y0 = std::clamp(m_rect.y, 0.f, 1.f), y1 = std::clamp(m_rect.yMax(), 0.f, 1.f);
  return {x0 * w, y0 * h, std::max(x1 - x0, 0.f) * w, std::max(y1 - y0, 0.f) * h};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  // A viewport without height counts as square, which avoids a division by zero.
  return r.height > 0.f ? r.width / r.height : 1.f;
}

Vec3 Camera::CameraSpaceToViewport(const Vec3& v) const {
  // In perspective the visible half height grows with depth: at 60 degrees and z 10 it is about
  // 5.77, so y 5.77 lands on the top edge, 1. Behind the camera it turns negative, which mirrors x
  // and y; copysign keeps a tiny depth on its own side.
  const float halfHeight = m_orthographic
                               ? m_orthographicSize
                               : std::tan(glm::radians(m_fieldOfView) * 0.5f) *
                                     (std::abs(v.z) < kMinDepth ? std::copysign(kMinDepth, v.z) : v.z);
  const float halfWidth = halfHeight * aspect();
  return {(v.x / halfWidth + 1.f) * 0.5f, (v.y / halfHeight + 1.f) * 0.5f, v.z};
}

Vec3 Camera::ViewportToCameraSpace(const Vec3& p) const {
  const float halfHeight =
      m_orthographic ? m_orthographicSize : std::tan(glm::radians(m_fieldOfView) * 0.5f) * p.z;
  const float halfWidth = halfHeight * aspect();
  return {(p.x * 2.f - 1.f) * halfWidth, (p.y * 2.f - 1.f) * halfHeight, p.z};
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Transform& t = transform();
  // Only position and rotation are undone, so the transform's scale does not affect the result.
  return CameraSpaceToViewport(glm::inverse(t.rotation()) * (world - t.position()));
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * ViewportToCameraSpace(viewport);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
  const Rect r = pixelRect();
  // An empty viewport maps to 0 on that axis instead of dividing by zero.
  return {r.width > 0.f ? (screen.x - r.x) / r.width : 0.f, r.height > 0.f ? (screen.y - r.y) / r.height : 0.f,
          screen.z};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  const Vec3 onNear = ScreenToWorldPoint({screen.x, screen.y, m_nearClipPlane});
  // Orthographic rays all run parallel to forward; perspective rays fan out from the camera
  // position, so they need a near distance other than 0 to have a direction.
  if (m_orthographic) return {onNear, transform().forward()};
  return {onNear, glm::normalize(onNear - transform().position())};
}

Mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Leaves scale out, in agreement with WorldToViewportPoint.
  const Mat4 cameraToWorld = glm::translate(Mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
  if (m_orthographic) {
    // The size is half the height: 5 at aspect 2 spans -10 to 10 across.
    const float h = m_orthographicSize, w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, m_nearClipPlane, m_farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(m_fieldOfView), aspect(), m_nearClipPlane, m_farClipPlane);
}

void Camera::reflect(FieldVisitor& v) {
  Field(v, "m_fieldOfView", m_fieldOfView);
  Field(v, "m_nearClipPlane", m_nearClipPlane);
  Field(v, "m_farClipPlane", m_farClipPlane);
  Field(v, "m_orthographic", m_orthographic);
  Field(v, "m_orthographicSize", m_orthographicSize);
  Field(v, "m_rect", m_rect);
  Field(v, "m_depth", m_depth);
}

}  // namespace engine

#pragma once
// A camera: where the world is seen from, through which part of the screen (the viewport), and
// the conversions between world, viewport and screen points.
//
// The camera looks along its transform's forward (+Z), up is its transform's up. The viewport
// rectangle is normalized (0..1 of the screen, origin bottom-left); points on screen are in
// pixels of Screen, origin bottom-left. WorldToScreenPoint's z is the distance in front of the
// camera along its forward axis (negative for a point behind it).
#include <vector>

#include "platform/camera/Ray.h"
#include "platform/camera/Rect.h"
#include "platform/math/Math.h"
#include "platform/object/Component.h"

namespace engine {

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  Camera();
  ~Camera() override;

  // The first enabled camera on an active object tagged "MainCamera", or nullptr.
  static Camera* main();
  // Every enabled camera on an active object, lowest depth first (the order they draw in).
  static std::vector<Camera*> allCameras();

  float fieldOfView() const { return m_fieldOfView; }  // vertical, degrees
  void setFieldOfView(float degrees) { m_fieldOfView = degrees; }
  float nearClipPlane() const { return m_nearClipPlane; }
  void setNearClipPlane(float v) { m_nearClipPlane = v; }
  float farClipPlane() const { return m_farClipPlane; }
  void setFarClipPlane(float v) { m_farClipPlane = v; }
  bool orthographic() const { return m_orthographic; }
  void setOrthographic(bool v) { m_orthographic = v; }
  float orthographicSize() const { return m_orthographicSize; }  // half the viewport height, world units
  void setOrthographicSize(float v) { m_orthographicSize = v; }
  const Rect& rect() const { return m_rect; }
  void setRect(const Rect& normalized) { m_rect = normalized; }
  float depth() const { return m_depth; }
  void setDepth(float v) { m_depth = v; }

  // The viewport in pixels, clipped to the screen.
  Rect pixelRect() const;
  float aspect() const;

  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  // `screen.z` is the distance in front of the camera.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(const Vec2& screen) const;

  // For the desktop renderer: view and projection matrices (left-handed, clip depth -1..1).
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;

  void reflect(FieldVisitor& v) override;

 private:
  // Viewport point (0..1 across the viewport, z distance) to camera space and back.
  Vec3 ViewportToCameraSpace(const Vec3& viewport) const;
  Vec3 CameraSpaceToViewport(const Vec3& cameraSpace) const;

  float m_fieldOfView = 60.f;
  float m_nearClipPlane = 0.3f;
  float m_farClipPlane = 1000.f;
  bool m_orthographic = false;
  float m_orthographicSize = 5.f;
  Rect m_rect{0.f, 0.f, 1.f, 1.f};
  float m_depth = 0.f;
};

}  // namespace engine

#pragma once
// The root of a UI: every widget below it is laid out in its rectangle and drawn with it.
//   ScreenSpaceOverlay: covers the screen, drawn over everything; screen point = canvas plane point.
//   ScreenSpaceCamera: covers the UI camera's viewport, placed planeDistance in front of that camera
//     (without a camera it behaves as an overlay).
//   WorldSpace: placed by its own Transform and UIRect in the world, seen through the UI camera (or
//     the main camera when none is set).
// A root canvas keeps its UIRect and Transform fitted to the screen; its scale factor comes from a
// CanvasScaler on the same object (1 without one).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/Rect.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace engine {

class UIRect;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

template <>
struct EnumNames<RenderMode> {
  static const std::vector<std::string>& Get() {
    static const std::vector<std::string> names{"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
    return names;
  }
};

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;
  // Every canvas alive, in no particular order.
  static const std::vector<Canvas*>& Live();

  RenderMode renderMode() const { return m_renderMode; }
  void setRenderMode(RenderMode mode) { m_renderMode = mode; }
  Camera* worldCamera() const { return m_worldCamera.get(); }
  void setWorldCamera(Camera* camera) { m_worldCamera = camera; }
  float planeDistance() const { return m_planeDistance; }
  void setPlaneDistance(float v) { m_planeDistance = v; }
  int sortingOrder() const { return m_sortingOrder; }
  void setSortingOrder(int v) { m_sortingOrder = v; }

  // No canvas above it.
  bool isRootCanvas() const;
  // The outermost canvas this one sits in (itself when it is a root).
  Canvas* rootCanvas();
  // The camera that turns screen points into this canvas's points; nullptr for an overlay.
  Camera* eventCamera() const;
  // The screen area the canvas covers, in pixels.
  Rect pixelRect() const;
  float scaleFactor() const;
  UIRect& rectTransform();

  // Screen point to a point of the canvas (canvas units, origin at the canvas centre).
  Vec2 ScreenToCanvasPoint(Vec2 screen);
  // World point, as `worldCamera` sees it (the main camera when nullptr), to a point of the canvas.
  // A point behind that camera lands mirrored, as its screen projection does.
  Vec2 WorldToCanvasPoint(const Vec3& world, const Camera* worldCamera = nullptr);

  // Fits the canvas to the screen and lays out every widget below it.
  void LayoutAll();
  // The same where it can change something: after a change of the layout (UIRect::layoutVersion)
  // or of the canvas's size, every widget; otherwise only those whose Transform was moved.
  void LayoutChanged();
  // Fits the root canvas's rectangle and Transform to the screen (or its camera).
  void FitToScreen();

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void reflect(FieldVisitor& v) override;

 private:
  RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> m_worldCamera;
  float m_planeDistance = 100.f;
  int m_sortingOrder = 0;
  // The widgets laid out last, in depth-first order, while UIRect::layoutVersion() stays at
  // layoutVersion_; kept between frames: laying out allocates nothing.
  std::vector<UIRect*> layoutRects_;
  std::uint64_t layoutVersion_ = 0;
  bool laidOut_ = false;
};

}  // namespace engine

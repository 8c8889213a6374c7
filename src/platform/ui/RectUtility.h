#pragma once
// Conversions between the screen, the world and widget rectangles. `camera` is the canvas's event
// camera: nullptr for an overlay canvas (screen points lie on the canvas plane as they are).
#include "platform/camera/Camera.h"
#include "platform/math/Math.h"

namespace engine {

class UIRect;

class RectUtility {
 public:
  // The world point of the widget's plane under the screen point; false when the camera's ray
  // runs along the plane or away from it.
  static bool ScreenPointToWorldPointInRectangle(UIRect& rect, Vec2 screen, const Camera* camera, Vec3& world);
  // The same point in the widget's local space (relative to its pivot).
  static bool ScreenPointToLocalPointInRectangle(UIRect& rect, Vec2 screen, const Camera* camera, Vec2& local);
  static bool RectangleContainsScreenPoint(UIRect& rect, Vec2 screen, const Camera* camera);
  // A world point on screen through `camera`; an overlay's world points are screen points.
  static Vec2 WorldToScreenPoint(const Camera* camera, const Vec3& world);
};

}  // namespace engine

/*
 * Maps screen points onto a widget's plane by casting a ray, then into its local space for the
 * containment test.
 */
#include "platform/ui/RectUtility.h"

#include <cmath>

#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"

namespace engine {

bool RectUtility::ScreenPointToWorldPointInRectangle(UIRect& rect, Vec2 screen, const Camera* camera, Vec3& world) {
  // Lays the widget out first, as the plane is read from its Transform.
  rect.Layout();
  const Transform& t = rect.transform();
  const Vec3 planePoint = t.position();
  const Vec3 normal = t.forward();
  Ray ray;
  if (camera) {
    ray = camera->ScreenPointToRay(screen);
  } else {
    // An overlay ray starts one unit before the pivot's depth and keeps the screen x and y.
    ray = {{screen.x, screen.y, planePoint.z - 1.f}, math::Forward};
  }
  const float along = glm::dot(normal, ray.direction);
  if (std::abs(along) < 1e-6f) return false;
  const float distance = glm::dot(planePoint - ray.origin, normal) / along;
  // Only camera rays reject hits behind their origin; a tilted overlay widget's plane may cross
  // its ray there and still count.
  if (camera && distance < 0.f) return false;
  world = ray.GetPoint(distance);
  return true;
}

bool RectUtility::ScreenPointToLocalPointInRectangle(UIRect& rect, Vec2 screen, const Camera* camera, Vec2& local) {
  Vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
  local = Vec2(rect.transform().InverseTransformPoint(world));
  return true;
}

bool RectUtility::RectangleContainsScreenPoint(UIRect& rect, Vec2 screen, const Camera* camera) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.rect().Contains(local);
}

Vec2 RectUtility::WorldToScreenPoint(const Camera* camera, const Vec3& world) {
  if (!camera) return Vec2(world);
  return Vec2(camera->WorldToScreenPoint(world));
}

}  // namespace engine

// The helpers that need cameras, canvases and colliders.
#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "runtime/util/TransformHelper.h"

namespace KV {

engine::Camera* TransformHelper::FindUICamera(engine::Transform* node) {
  // A canvas without a camera does not end the walk; the search goes on with its parent.
  for (engine::Transform* t = node; t; t = t->parent())
    if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>(); canvas && canvas->worldCamera())
      return canvas->worldCamera();
  return nullptr;
}

engine::Vec3 TransformHelper::WorldToUIPoint(const engine::Camera* worldCam, const engine::Camera* uiCam,
                                             engine::Vec3 worldPos, engine::Vec2 screenOffset) {
  if (!worldCam || !uiCam) return engine::Vec3(0.f);
  // Screen pixels are the space the two cameras share, which is why the offset is added between
  // the two conversions.
  const engine::Vec3 screen = worldCam->WorldToScreenPoint(worldPos);
  // The depth seen by worldCam is replaced by 0, so it does not reach the result.
  return uiCam->ScreenToWorldPoint({screen.x + screenOffset.x, screen.y + screenOffset.y, 0.f});
}

std::vector<engine::Collider*> TransformHelper::CalculateAroundObject(const engine::Transform* node, float distance,
                                                                     float angle, const std::vector<std::string>& tags) {
  std::vector<engine::Collider*> out;
  if (!node || distance <= 0.f) return out;
  const engine::Vec3 origin = node->position();
  const engine::Vec3 forward = node->forward();
  for (engine::Collider* c : engine::Physics::OverlapSphere(origin, distance)) {
    const auto& tag = c->gameObject().tag();
    // An empty tag list matches nothing, so the result is then empty.
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) continue;
    // Leaves out a collider on the node itself, which would have a zero direction. Colliders on
    // its children have other transforms and stay in.
    if (&c->transform() == node) continue;
    // The direction leads to the collider's transform position, not to the nearest point of its
    // shape.
    const engine::Vec3 to = c->transform().position() - origin;
    // angle is the full width of the cone: 90 accepts directions up to 45 degrees off forward.
    if (engine::math::Angle(forward, to) <= angle * 0.5f) out.push_back(c);
  }
  return out;
}

}  // namespace KV

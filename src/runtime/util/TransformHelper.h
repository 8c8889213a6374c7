#pragma once
// Scene-tree and vector helpers.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/Transform.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace KV {

class TransformHelper {
 public:
  // The node itself when its name matches, else the first match depth first, else nullptr.
  static engine::Transform* FindChildWithName(engine::Transform* node, std::string_view name);
  // The names from the root down to the node, joined with "/" ("" for no node).
  static std::string GetPath(const engine::Transform* node);
  // Destroys every child, last child first: at the end of the frame / at once.
  static void DestroyChildren(engine::Transform* node);
  static void DestroyChildrenImmediate(engine::Transform* node);
  // The layer of the node and all its descendants (recursively / with an explicit stack).
  static void SetLayer(engine::Transform* node, int layer);
  static void MoveToLayer(engine::Transform* node, int layer);
  // Unsigned angle in degrees, negative when the cross product's z is positive; 0 for a (near)
  // zero vector.
  static float VectorAngle(engine::Vec2 from, engine::Vec2 to);
  // `pos` scaled onto the plane z = destZ along the ray from the origin.
  static engine::Vec3 GetCastPosition(engine::Vec3 pos, float destZ);
  // The nearest target (the first of equals); nullptr for no node or no targets.
  static engine::Transform* GetMinDistance(const engine::Transform* node, const std::vector<engine::Transform*>& targets);

  // Walking up from the node, the camera of the first UI canvas that has one; nullptr otherwise.
  static engine::Camera* FindUICamera(engine::Transform* node);
  // `worldPos` projected by `worldCam`, shifted by `screenOffset` pixels, unprojected by `uiCam` at
  // depth 0; the zero vector when a camera is missing.
  static engine::Vec3 WorldToUIPoint(const engine::Camera* worldCam, const engine::Camera* uiCam, engine::Vec3 worldPos,
                                     engine::Vec2 screenOffset);
  // Colliders within `distance` of the node whose tag is one of `tags` and whose direction from the
  // node lies within angle / 2 degrees of the node's forward direction.
  static std::vector<engine::Collider*> CalculateAroundObject(const engine::Transform* node, float distance, float angle,
                                                              const std::vector<std::string>& tags);
};

}  // namespace KV

/*
 * Searches, names, clears and relayers scene trees by following the child and parent links of
 * Transform, and does some vector arithmetic beside that. The functions keep no state between
 * calls, and those that take a node accept null and then do nothing or return an empty result.
 */
#include "runtime/util/TransformHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/object/GameObject.h"

namespace KV {

engine::Transform* TransformHelper::FindChildWithName(engine::Transform* node, std::string_view name) {
  if (!node) return nullptr;
  if (node->gameObject().name() == name) return node;
  // A child's whole subtree is searched before its next sibling, so a deep match under the first
  // child wins over a direct second child.
  for (int i = 0; i < node->childCount(); ++i)
    if (engine::Transform* found = FindChildWithName(node->GetChild(i), name)) return found;
  return nullptr;
}

std::string TransformHelper::GetPath(const engine::Transform* node) {
  std::string path;
  // Climbs from the node to the root and puts names in front: "C", then "B/C", then "A/B/C".
  for (const engine::Transform* t = node; t; t = t->parent())
    path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
  return path;
}

void TransformHelper::DestroyChildren(engine::Transform* node) {
  if (!node) return;
  for (int i = node->childCount() - 1; i >= 0; --i) engine::GameObject::Destroy(&node->GetChild(i)->gameObject());
}

void TransformHelper::DestroyChildrenImmediate(engine::Transform* node) {
  if (!node) return;
  // Counting down keeps the remaining indexes valid when a destroyed child leaves the list at
  // once.
  for (int i = node->childCount() - 1; i >= 0; --i)
    engine::GameObject::DestroyImmediate(&node->GetChild(i)->gameObject());
}

void TransformHelper::SetLayer(engine::Transform* node, int layer) {
  if (!node) return;
  node->gameObject().setLayer(layer);
  for (int i = 0; i < node->childCount(); ++i) SetLayer(node->GetChild(i), layer);
}

void TransformHelper::MoveToLayer(engine::Transform* node, int layer) {
  if (!node) return;
  // Nodes waiting for their layer sit on this stack, so a deep tree does not deepen the call
  // stack. The visiting order does not affect the result.
  std::vector<engine::Transform*> stack{node};
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().setLayer(layer);
    for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
  }
}

float TransformHelper::VectorAngle(engine::Vec2 from, engine::Vec2 to) {
  constexpr float kTiny = 1e-10f;
  const float fromSq = from.x * from.x + from.y * from.y;
  const float toSq = to.x * to.x + to.y * to.y;
  if (fromSq < kTiny || toSq < kTiny) return 0.f;
  // Rounding can push the quotient of parallel vectors just past 1, where acos would return NaN.
  const float cosine = std::clamp((from.x * to.x + from.y * to.y) / std::sqrt(fromSq * toSq), -1.f, 1.f);
  const float angle = std::acos(cosine) * 180.f / 3.14159265358979f;
  const float crossZ = from.x * to.y - from.y * to.x;
  // From (1, 0) to (0, 1) crossZ is 1 and the result is -90; swapped, it is 90. Opposite vectors
  // have crossZ 0 and give 180.
  return crossZ > 0.f ? -angle : angle;
}

engine::Vec3 TransformHelper::GetCastPosition(engine::Vec3 pos, float destZ) {
  // With pos (2, 4, 10) and destZ 5 the factor is 0.5, giving (1, 2, 5). pos.z must not be zero.
  engine::Vec3 cast = pos * (destZ / pos.z);
  // Set directly, because the multiplication above can round z slightly off the plane.
  cast.z = destZ;
  return cast;
}

engine::Transform* TransformHelper::GetMinDistance(const engine::Transform* node,
                                                   const std::vector<engine::Transform*>& targets) {
  if (!node) return nullptr;
  const engine::Vec3 from = node->position();
  engine::Transform* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (engine::Transform* target : targets) {
    if (!target) continue;
    const float d = glm::distance(from, target->position());
    // The strict comparison keeps the earlier of two equally near targets.
    if (d < bestDistance) {
      bestDistance = d;
      best = target;
    }
  }
  return best;
}

}  // namespace KV

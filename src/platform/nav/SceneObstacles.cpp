/*
 * Turns the box colliders of the loaded scenes into obstacles, each with a height span and a set
 * of ground points; the cheap tests come first, so world shapes are computed only for boxes that
 * pass them.
 */
#include "platform/nav/SceneObstacles.h"

#include <algorithm>

#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"

namespace engine {

namespace {
bool UnderAgent(const GameObject& go) {
  for (const GameObject* g = &go; g; g = g->parentObject())
    if (g->GetComponent<NavMeshAgent>()) return true;
  return false;
}
}  // namespace

std::vector<NavObstacle> CollectSceneObstacles() {
  std::vector<NavObstacle> out;
  SceneManager::Get().VisitObjects(false, [&](const GameObject& go) {
    for (BoxCollider* box : go.GetComponents<BoxCollider>()) {
      if (!box->enabled() || box->isTrigger) continue;
      if (Rigidbody* body = box->attachedRigidbody(); body && !body->isKinematic) continue;
      if (UnderAgent(go)) continue;
      const WorldShape s = box->ComputeWorldShape();
      if (!s.IsFinite()) continue;
      NavObstacle o;
      o.bottom = s.bounds.min.y;
      o.top = s.bounds.max.y;
      for (int corner = 0; corner < 8; ++corner) {
        Vec3 p = s.center;
        // Bit i of corner picks the sign along axis i: corner 5 is binary 101, so it adds axes 0
        // and 2 and subtracts axis 1. An upright box thus yields each ground point twice.
        for (int i = 0; i < 3; ++i) p += s.axes[i] * (((corner >> i) & 1) ? s.halfExtents[i] : -s.halfExtents[i]);
        o.footprint.push_back({p.x, p.z});
      }
      out.push_back(std::move(o));
    }
    return true;
  });
  return out;
}

}  // namespace engine

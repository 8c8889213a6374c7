#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

namespace {
bool ValidLayer(int l) { return l >= 0 && l < Physics::kLayerCount; }
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("IgnoreLayerCollision: layer numbers must be between 0 and 31 (got " + std::to_string(a) + ", " +
               std::to_string(b) + ").");
    return;
  }
  PhysicsSystem::Get().SetIgnoreLayers(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  const PhysicsSystem* system = PhysicsSystem::Find();
  return system && system->IgnoresLayers(a, b);
}

Vec3 Physics::gravity() { return PhysicsSystem::Get().gravity; }
void Physics::setGravity(const Vec3& g) { PhysicsSystem::Get().gravity = g; }

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, int layerMask, bool queryTriggers) {
  std::vector<Collider*> out;
  PhysicsSystem* system = PhysicsSystem::Find();
  if (!system || !Finite(center) || std::isnan(radius)) return out;
  const WorldShape probe = WorldShape::MakeRound(center, center, radius);
  const std::vector<Collider*> all = system->colliders();
  for (Collider* c : all) {
    if ((c->isTrigger && !queryTriggers) || !PhysicsSystem::LayerInMask(c->gameObject().layer(), layerMask)) continue;
    WorldShape s;
    if (!system->ShapeOf(*c, s) || !s.bounds.Overlaps(probe.bounds)) continue;
    if (ComputeContact(probe, s).depth >= 0.f) out.push_back(c);
  }
  return out;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      bool queryTriggers) {
  PhysicsSystem* system = PhysicsSystem::Find();
  const float len = glm::length(direction);
  if (!system || !Finite(origin) || !std::isfinite(len) || len < 1e-9f || !(maxDistance >= 0.f)) return false;
  const Vec3 dir = direction / len;
  const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  bool found = false;
  for (Collider* c : std::vector<Collider*>(system->colliders())) {
    if ((c->isTrigger && !queryTriggers) || !PhysicsSystem::LayerInMask(c->gameObject().layer(), layerMask)) continue;
    WorldShape s;
    if (!system->ShapeOf(*c, s)) continue;
    Vec3 normal;
    const float t = RaycastShape(s, origin, dir, found ? hit.distance : reach, normal);
    if (t < 0.f || (found && t >= hit.distance)) continue;
    found = true;
    hit.collider = c;
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal = normal;
  }
  return found;
}

}  // namespace engine

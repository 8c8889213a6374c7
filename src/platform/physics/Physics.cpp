/*
 * Static front of the physics system: settings are passed on, and queries are checked, then run as
 * a broad phase search with a callback. The callback drops unwanted triggers and layers before the
 * costlier exact shape test. Reading the layer matrix or querying while no system exists gives
 * false or an empty list.
 */
#include "platform/physics/Physics.h"

#include <cmath>
#include <cstdint>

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
  PhysicsSystem* system = PhysicsSystem::Find();
  if (!system || !Finite(center) || std::isnan(radius)) return {};
  // A round shape whose two ends coincide is a sphere.
  const WorldShape probe = WorldShape::MakeRound(center, center, radius);
  return system->CollidersNear(probe.bounds, 0.f, [&](Collider& c, const WorldShape& s) {
    if ((c.isTrigger && !queryTriggers) || !PhysicsSystem::LayerInMask(c.gameObject().layer(), layerMask)) return false;
    // Depth 0 is accepted, so a collider that just touches the sphere is reported.
    return s.bounds.Overlaps(probe.bounds) && ComputeContact(probe, s).depth >= 0.f;
  });
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      bool queryTriggers) {
  PhysicsSystem* system = PhysicsSystem::Find();
  const float len = glm::length(direction);
  // Written as a negated comparison so that a NaN distance is refused along with negative ones.
  if (!system || !Finite(origin) || !std::isfinite(len) || len < 1e-9f || !(maxDistance >= 0.f)) return false;
  // With unit length, t is a world distance: direction (0,0,2) and maxDistance 5 still reach 5
  // units.
  const Vec3 dir = direction / len;
  const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  bool found = false;
  std::uint64_t foundOrder = 0;
  system->CollidersAlongRay(origin, dir, reach, [&](Collider& c, std::uint64_t order, const WorldShape& s) {
    // The returned limit shortens the rest of the search: after a hit at 4, a collider first met
    // at 6 no longer counts. Rejected colliders return the limit unchanged, and `hit` stays
    // untouched until something is found.
    const float limit = found ? hit.distance : reach;
    if ((c.isTrigger && !queryTriggers) || !PhysicsSystem::LayerInMask(c.gameObject().layer(), layerMask)) return limit;
    Vec3 normal;
    const float t = RaycastShape(s, origin, dir, limit, normal);
    // At equal distance the collider registered first wins.
    if (t < 0.f || (found && (t > hit.distance || (t == hit.distance && order > foundOrder)))) return limit;
    found = true;
    foundOrder = order;
    hit.collider = &c;
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal = normal;
    return t;
  });
  return found;
}

}  // namespace engine

#pragma once
// The physics world's settings and queries for the running World.
//
// Layers are 0..31. A layer index outside that range is refused by IgnoreLayerCollision (an error is
// logged), reads as "not ignored", and matches only the mask kAllLayers in queries.
// Queries search the physics broad phase and see every collider where it is at the moment of the
// call, also one moved, switched or resized since the last step.
#include <limits>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kAllLayers = -1;

  // Whether colliders on layers a and b may meet (triggers, contacts, character moves).
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  static Vec3 gravity();
  static void setGravity(const Vec3& g);

  // The colliders touching a sphere, in creation order (the order they were last switched on in).
  static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask = kAllLayers,
                                              bool queryTriggers = true);
  // The nearest collider along the ray within maxDistance; false when none (or a zero direction).
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
                      bool queryTriggers = true);
};

}  // namespace engine

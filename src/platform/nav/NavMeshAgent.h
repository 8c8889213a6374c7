#pragma once
// A walker that follows paths of the navigation mesh: give it a destination and it walks there each
// frame at `speed`, turning towards its motion at `angularSpeed` degrees per second.
//
// It arrives when remainingDistance <= stoppingDistance: it stops exactly there and keeps its path
// (hasPath stays true) until ResetPath, Warp, a new destination or being disabled. Paths are found at
// once (pathPending is always false). Points are used when they lie within the mesh's sampleRange of
// it; a destination that cannot be reached is replaced by the nearest reachable point.
//
// Refusals (SetDestination and Warp return false, nothing moves): the agent is disabled or inactive
// (an error, as the engine reports it), the point is not finite, there is no navigation mesh, or the
// agent or the point is off the mesh (a warning each).
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/Component.h"

namespace engine {

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float angularSpeed = 120.f;
  float stoppingDistance = 0.f;
  bool isStopped = false;

  bool SetDestination(const Vec3& target);
  Vec3 destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }
  // Along the remaining path; 0 without a path.
  float remainingDistance() const;
  Vec3 velocity() const { return velocity_; }
  // The corners still ahead, the destination last.
  const std::vector<Vec3>& pathCorners() const { return corners_; }
  // Puts the agent on the mesh point nearest `position` and drops its path.
  bool Warp(const Vec3& position);
  void ResetPath();

  void reflect(FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override { ResetPath(); }

 private:
  std::vector<Vec3> corners_;
  std::vector<Vec3> spareCorners_;  // where the next path is found
  Vec3 destination_{0.f};
  Vec3 velocity_{0.f};
  bool hasPath_ = false;
};

}  // namespace engine

#pragma once
// Where the farmer walks next on the way to a spot: the corners of the shortest path over the
// player's map (WalkMap) from where he stands, taken one after the other. A person sees the racks
// and fences in the way; the map is how the player sees them.
//
// A walk that makes no headway for a while finds its path again; after a few tries it gives up.
#include <vector>

#include "platform/math/Math.h"

namespace engine {
class NavMesh;
}

namespace sim {

class PathWalk {
 public:
  // Ground the farmer keeps off on the way: a plate would take his coins, a box or feed zone would
  // load his pile.
  struct Disc {
    engine::Vec3 centre{0.f};
    float radius = 0.f;
  };

  // A new goal: the path is found at the next Heading. It goes round the `avoid` discs, except one
  // that holds the spot or the farmer.
  void Start(const engine::NavMesh* map, const engine::Vec3& spot, float radius, const std::vector<Disc>& avoid = {});
  void Stop() { active_ = false; }

  // The ground direction (x, z) to walk in now from `farmer` at game time `now`; zero once there.
  engine::Vec2 Heading(const engine::Vec3& farmer, double now);

  bool active() const { return active_; }
  bool arrived() const { return arrived_; }
  bool gaveUp() const { return gaveUp_; }
  const engine::Vec3& spot() const { return spot_; }

 private:
  void FindPath(const engine::Vec3& farmer);
  // Bends the path round the discs to avoid.
  void Detour(const engine::Vec3& farmer);
  // The length of the path still to walk.
  float Remaining(const engine::Vec3& farmer) const;

  static constexpr float kCornerRadius = 0.6f;
  static constexpr double kStuckSeconds = 1.5;
  static constexpr int kTries = 3;

  const engine::NavMesh* map_ = nullptr;
  engine::Vec3 spot_{0.f};
  float radius_ = 0.5f;
  std::vector<engine::Vec3> corners_;
  std::vector<Disc> avoid_;
  std::size_t next_ = 0;
  bool active_ = false;
  bool pathFound_ = false;
  bool arrived_ = false;
  bool gaveUp_ = false;
  int tries_ = 0;
  // Headway: the shortest remaining path seen so far, and when.
  float closest_ = 0.f;
  double closestAt_ = 0.0;
};

}  // namespace sim

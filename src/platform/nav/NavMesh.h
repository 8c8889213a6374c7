#pragma once
// A navigation mesh over a flat ground rectangle with box obstacles cut out, built with Recast and
// queried with Detour.
//
// The mesh is made of square tiles (48 cells). Building again with the same ground and agent but
// other obstacles rebuilds only the tiles those obstacles reach, so opening an area costs a few
// tiles, not the whole farm; building again with the very same input keeps the mesh.
//
// Obstacles are footprints (any points on the ground plane: their convex hull is used) with a bottom
// and a top. One that does not rise above the ground by more than the climb height (floors, plates),
// or that floats at or above head height, does not block. The walkable area keeps `agentRadius` away
// from obstacles and from the ground's edges. Points on the mesh lie at the ground height.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

struct NavMeshSettings {
  float cellSize = 0.2f;     // horizontal voxel size
  float cellHeight = 0.1f;   // vertical voxel size
  float agentRadius = 0.4f;
  float agentHeight = 2.f;
  float agentClimb = 0.3f;
  float sampleRange = 2.f;   // how far off the mesh a start or destination may lie and still be used
};

struct NavObstacle {
  std::vector<Vec2> footprint;  // (x, z) points
  float bottom = 0.f;
  float top = 0.f;
};

struct NavMeshBuildInput {
  Vec3 groundCenter{0.f};   // the ground's height is groundCenter.y
  Vec2 groundSize{0.f};     // along x and z
  std::vector<NavObstacle> obstacles;
  NavMeshSettings settings;

  // Bit for bit the same input (so the same mesh): -0 and 0 differ, a NaN equals itself.
  bool SameAs(const NavMeshBuildInput& other) const;
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces the mesh. On failure (bad sizes, nothing walkable) the mesh is empty and `error` says why.
  // Asked again for the input of the mesh it holds, it keeps that mesh (the same input makes the
  // same mesh); with only obstacles changed it rebuilds the tiles they reach.
  bool Build(const NavMeshBuildInput& input, std::string* error = nullptr);
  // Builds that ran Recast on some part of the mesh (not answered by the mesh held).
  int buildCount() const { return builds_; }
  // Tiles built so far: a change of obstacles builds only the tiles they reach.
  int tileBuildCount() const { return tileBuilds_; }
  int tileCount() const;
  bool IsBuilt() const;
  int polygonCount() const;
  const NavMeshSettings& settings() const { return settings_; }
  float groundHeight() const { return groundY_; }

  // The nearest point of the mesh within `maxDistance` (horizontally) of `point`.
  bool SamplePosition(const Vec3& point, float maxDistance, Vec3& onMesh) const;
  // The corners of the shortest path (searched any-angle, along lines of sight), the snapped start
  // first and the snapped end last. When the end cannot be reached the path leads to the reachable
  // point nearest to it and `complete` is false.
  // False when either point is off the mesh (beyond sampleRange) or not finite.
  bool FindPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners, bool* complete = nullptr) const;

 private:
  struct Detour;
  struct CutOut;
  // The obstacles that block, as they are cut out of the ground.
  static std::vector<CutOut> CutOuts(const NavMeshBuildInput& input);
  bool BuildNew(const NavMeshBuildInput& input, std::string* error);
  // Rebuilds the tiles whose obstacles changed (every tile after BuildNew).
  bool UpdateTiles(const NavMeshBuildInput& input, std::string* error);
  bool BuildTile(const NavMeshBuildInput& input, int tx, int tz, const std::vector<const CutOut*>& cutOuts,
                 unsigned char** data, int* dataSize, int* polygons, std::string* error) const;

  std::unique_ptr<Detour> detour_;
  NavMeshBuildInput builtFrom_;  // the input of the mesh held
  int builds_ = 0;
  int tileBuilds_ = 0;
  NavMeshSettings settings_;
  float groundY_ = 0.f;
};

}  // namespace engine

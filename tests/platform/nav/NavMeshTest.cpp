/*
 * Builds navigation meshes from a flat rectangular ground and upright obstacles, and checks the
 * paths, the point lookups, the refusal of bad input and how much work a second build repeats. The
 * tests fill a NavMeshBuildInput, call Build, and then query the same mesh for corners or a
 * nearest point. Routes are judged by length against the straight line or compared corner by
 * corner. The last two tests carry one mesh through several builds, so its counters are read just
 * before a build and compared as differences.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/nav/NavMesh.h"

using namespace engine;

namespace {

// Lists the four ground corners in order round the outline, with z as the second coordinate. The
// size is half a side: Square(0, 0, 2, ...) covers -2 to 2 on both axes.
NavObstacle Square(float cx, float cz, float half, float bottom, float top) {
  return {{{cx - half, cz - half}, {cx + half, cz - half}, {cx + half, cz + half}, {cx - half, cz + half}}, bottom, top};
}

// Starts at the second corner and looks back, so an empty or one-corner path gives 0 without
// indexing out of range.
float Length(const std::vector<Vec3>& corners) {
  float total = 0.f;
  for (std::size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
  return total;
}

TEST(NavMeshTest, OnlyObstaclesInTheWalkingHeightBlock) {
  struct Case {
    const char* name;
    float bottom, top;
    bool blocks;
  };
  const Case cases[] = {
      {"wall", -0.5f, 2.f, true},
      {"floor plate at ground level", -1.f, 0.05f, false},
      {"low step under the climb height", 0.f, 0.2f, false},
      {"beam at head height", 2.5f, 3.f, false},
      {"beam the agent would hit", 1.f, 3.f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshBuildInput in;
    in.groundSize = {20.f, 20.f};
    in.obstacles.push_back(Square(0, 0, 2, c.bottom, c.top));
    NavMesh mesh;
    std::string error;
    ASSERT_TRUE(mesh.Build(in, &error)) << error;
    std::vector<Vec3> corners;
    bool complete = false;
    // The two ends face each other across the square, 4 units clear of it, so the straight line
    // between them is 12 long and runs through its middle.
    ASSERT_TRUE(mesh.FindPath({0, 0, -6}, {0, 0, 6}, corners, &complete));
    EXPECT_TRUE(complete);
    // Going round the 4-wide square costs at least 4.47 + 4 + 4.47 = 12.94 even with no agent
    // radius, so 12.5 separates a detour from the straight 12.
    if (c.blocks)
      EXPECT_GT(Length(corners), 12.5f);
    else
      EXPECT_NEAR(Length(corners), 12.f, 0.05f);
  }
}

TEST(NavMeshTest, BadInputFailsWithAReasonAndQueriesOnAnEmptyMeshFail) {
  struct Case {
    const char* name;
    Vec2 size;
    float cell;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN needs its own row because it compares false with everything, so a plain "size <= 0" test
  // lets it pass. The last row asks for 1e5 / 0.2 = 500,000 cells along a side.
  const Case cases[] = {{"zero size", {0, 10}, 0.2f}, {"negative size", {-5, 10}, 0.2f}, {"NaN size", {nan, 10}, 0.2f},
                        {"zero cell", {10, 10}, 0.f}, {"huge for the cell", {1e5f, 1e5f}, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshBuildInput in;
    in.groundSize = c.size;
    in.settings.cellSize = c.cell;
    NavMesh mesh;
    std::string error;
    EXPECT_FALSE(mesh.Build(in, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(mesh.IsBuilt());
    std::vector<Vec3> corners;
    Vec3 p;
    EXPECT_FALSE(mesh.FindPath({0, 0, 0}, {1, 0, 1}, corners));
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 1.f, p));
  }
  // A ground covered by one obstacle has nothing to walk on.
  NavMeshBuildInput covered;
  covered.groundSize = {4.f, 4.f};
  // The 6 by 6 square overhangs the 4 by 4 ground, so no walkable strip is left at the edge.
  covered.obstacles.push_back(Square(0, 0, 3, -1, 3));
  NavMesh mesh;
  std::string error;
  EXPECT_FALSE(mesh.Build(covered, &error));
  EXPECT_EQ(error, "nothing is walkable");
}

TEST(NavMeshTest, SamplePositionFindsTheNearestWalkablePointWithinRange) {
  NavMeshBuildInput in;
  in.groundSize = {10.f, 10.f};
  in.obstacles.push_back(Square(0, 0, 1, -1, 2));
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(in));
  Vec3 p;
  // The probe is inside the obstacle, nearest to its face at x = 1, and 2 units above the ground.
  // The expected point is about 1.2 away sideways and 2.3 in a straight line, so the range of 2
  // cannot be a plain 3D distance.
  ASSERT_TRUE(mesh.SamplePosition({0.2f, 2.f, 0.f}, 2.f, p));
  EXPECT_NEAR(p.x, 1.4f, 0.25f);  // the barn's face plus the agent radius
  EXPECT_FLOAT_EQ(p.y, 0.f);
  EXPECT_FALSE(mesh.SamplePosition({20.f, 0.f, 0.f}, 2.f, p));
}

TEST(NavMeshTest, TheSameInputKeepsTheMeshAndAnyChangeBuildsAnew) {
  NavMeshBuildInput in;
  in.groundSize = {20.f, 20.f};
  in.obstacles.push_back(Square(0, 0, 2, -0.5f, 2.f));
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(in));
  std::vector<Vec3> first;
  ASSERT_TRUE(mesh.FindPath({0, 0, -6}, {0, 0, 6}, first));

  struct Case {
    const char* name;
    std::function<void(NavMeshBuildInput&)> change;
    bool builds;
  };
  // Inputs are told apart exactly, with no tolerance. The negative zero row shows that == on
  // floats is not enough, since -0 == 0 holds and yet a new build is expected.
  const std::vector<Case> cases = {
      {"the same input", [](NavMeshBuildInput&) {}, false},
      {"an obstacle moved a hair", [](NavMeshBuildInput& i) { i.obstacles[0].footprint[0].x += 1e-6f; }, true},
      {"an obstacle added", [](NavMeshBuildInput& i) { i.obstacles.push_back(Square(5, 5, 1, -0.5f, 2.f)); }, true},
      {"a taller obstacle", [](NavMeshBuildInput& i) { i.obstacles[0].top = 2.5f; }, true},
      {"another agent radius", [](NavMeshBuildInput& i) { i.settings.agentRadius = 0.65f; }, true},
      {"a moved ground", [](NavMeshBuildInput& i) { i.groundCenter.x = 1.f; }, true},
      {"a negative zero", [](NavMeshBuildInput& i) { i.groundCenter.z = -0.f; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(mesh.Build(in));  // back to the first input
    // Read after the return to the first input, so that a rebuild made by that return is not
    // counted against the case.
    const int before = mesh.buildCount();
    NavMeshBuildInput changed = in;
    c.change(changed);
    ASSERT_TRUE(mesh.Build(changed));
    EXPECT_EQ(mesh.buildCount(), before + (c.builds ? 1 : 0));
  }
  ASSERT_TRUE(mesh.Build(in));
  std::vector<Vec3> again;
  ASSERT_TRUE(mesh.FindPath({0, 0, -6}, {0, 0, 6}, again));
  // Corners are compared exactly: a mesh that went through other inputs must end up giving the
  // very same path.
  EXPECT_EQ(again, first);

  // A failed build leaves no mesh behind, and the next good input is built, not taken as held.
  NavMeshBuildInput bad = in;
  bad.groundSize = {0.f, 0.f};
  EXPECT_FALSE(mesh.Build(bad));
  EXPECT_FALSE(mesh.IsBuilt());
  const int before = mesh.buildCount();
  ASSERT_TRUE(mesh.Build(in));
  EXPECT_EQ(mesh.buildCount(), before + 1);
  EXPECT_TRUE(mesh.IsBuilt());
}

TEST(NavMeshTest, ObstaclesThatComeAndGoRebuildTheirTilesOnlyAndPathAsAFreshBuildDoes) {
  NavMeshBuildInput open;
  open.groundSize = {40.f, 40.f};
  open.obstacles.push_back(Square(-12, -12, 2, -0.5f, 2.f));
  NavMeshBuildInput walled = open;
  // A wall across the middle with a gap at its east end, and a shed in a corner.
  walled.obstacles.push_back({{{-20, -0.5f}, {12, -0.5f}, {12, 0.5f}, {-20, 0.5f}}, 0.f, 2.f});
  walled.obstacles.push_back(Square(15, 15, 1.5f, 0.f, 3.f));

  // 25 trips from the south side to the north side, with x running from -17 to 15 at both ends, so
  // they cross the yard at many slants.
  std::vector<std::pair<Vec3, Vec3>> trips;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) trips.push_back({{-17.f + 8.f * i, 0, -17.f}, {-17.f + 8.f * j, 0, 17.f}});
  trips.push_back({{-17, 0, -6}, {-17, 0, 6}});  // right across the wall
  auto paths = [&](const NavMesh& mesh) {
    std::vector<std::vector<Vec3>> out;
    for (const auto& [a, b] : trips) {
      std::vector<Vec3> corners;
      EXPECT_TRUE(mesh.FindPath(a, b, corners));
      out.push_back(corners);
    }
    return out;
  };

  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(open));
  const auto openPaths = paths(mesh);
  const int tiles = mesh.tileBuildCount();
  EXPECT_EQ(tiles, mesh.tileCount());
  // With too few tiles, "fewer than all were rebuilt" would say little.
  ASSERT_GT(tiles, 4);

  // The second round starts from tiles that were already walled and opened once, so leftovers of
  // the first would show.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    int before = mesh.tileBuildCount();
    ASSERT_TRUE(mesh.Build(walled));
    EXPECT_LT(mesh.tileBuildCount() - before, tiles) << "the tiles the wall does not reach are kept";
    NavMesh fresh;
    ASSERT_TRUE(fresh.Build(walled));
    EXPECT_EQ(paths(mesh), paths(fresh));
    std::vector<Vec3> across;
    ASSERT_TRUE(mesh.FindPath(trips.back().first, trips.back().second, across));
    // The ends are 12 apart, but the wall runs on to x = 12, which is 29 units east of them. The
    // real way round is near 60, far above this bound.
    EXPECT_GT(Length(across), 12.f + 20.f) << "the way round the wall's east end";

    before = mesh.tileBuildCount();
    ASSERT_TRUE(mesh.Build(open));
    EXPECT_LT(mesh.tileBuildCount() - before, tiles);
    EXPECT_EQ(paths(mesh), openPaths) << "the wall taken away leaves the mesh as it was";
  }
}

}  // namespace

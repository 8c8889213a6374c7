// A worker's path query across the farm: a 60 x 40 ground with 30 sheds and racks, from one side
// to the other. Also the cost of building that mesh, which happens at scene load and on unlocks.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/nav/NavMesh.h"

using namespace engine;

namespace {

NavMeshBuildInput Farm() {
  NavMeshBuildInput in;
  in.groundSize = {60.f, 40.f};
  for (int i = 0; i < 30; ++i) {
    const float cx = -25.f + (i % 6) * 10.f + ((i / 6) % 2) * 3.f;
    const float cz = -16.f + (i / 6) * 8.f;
    in.obstacles.push_back({{{cx - 2.f, cz - 1.5f}, {cx + 2.f, cz - 1.5f}, {cx + 2.f, cz + 1.5f}, {cx - 2.f, cz + 1.5f}}, 0.f, 2.f});
  }
  return in;
}

void NavPathQuery(benchmark::State& state) {
  NavMesh mesh;
  if (!mesh.Build(Farm())) {
    state.SkipWithError("mesh build failed");
    return;
  }
  // Start and end points on opposite sides of the farm, in the open lanes between the rows.
  std::vector<std::pair<Vec3, Vec3>> trips;
  for (int i = 0; i < 64; ++i)
    trips.push_back({{-28.f, 0.f, -20.f + 4.f + (i % 5) * 8.f}, {28.f, 0.f, -20.f + 4.f + ((i * 3) % 5) * 8.f}});
  std::vector<Vec3> corners;
  std::size_t i = 0, totalCorners = 0, queries = 0;
  for (auto _ : state) {
    const auto& [a, b] = trips[i++ % trips.size()];
    if (!mesh.FindPath(a, b, corners)) {
      state.SkipWithError("path query failed");
      return;
    }
    totalCorners += corners.size();
    ++queries;
  }
  state.counters["corners"] = queries ? static_cast<double>(totalCorners) / queries : 0.0;
  state.counters["polygons"] = mesh.polygonCount();
}

void NavMeshBuild(benchmark::State& state) {
  const NavMeshBuildInput in = Farm();
  for (auto _ : state) {
    NavMesh mesh;
    benchmark::DoNotOptimize(mesh.Build(in));
  }
}

}  // namespace

BENCHMARK(NavPathQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(NavMeshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

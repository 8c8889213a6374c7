// A worker's path query across the farm: a 60 x 40 ground with 30 sheds and racks, from one side
// to the other. Also the cost of building that mesh, which happens at scene load, and of building
// it again after an unlock raised a rack group on a farm the size of the last one.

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
  double metres = 0.0;
  for (auto _ : state) {
    const auto& [a, b] = trips[i++ % trips.size()];
    if (!mesh.FindPath(a, b, corners)) {
      state.SkipWithError("path query failed");
      return;
    }
    totalCorners += corners.size();
    ++queries;
    for (std::size_t k = 1; k < corners.size(); ++k) metres += glm::length(corners[k] - corners[k - 1]);
  }
  state.counters["corners"] = queries ? static_cast<double>(totalCorners) / queries : 0.0;
  // How long the paths are: a mesh cut differently must not send walkers the long way round.
  state.counters["metres"] = queries ? metres / static_cast<double>(queries) : 0.0;
  state.counters["polygons"] = mesh.polygonCount();
}

void NavMeshBuild(benchmark::State& state) {
  const NavMeshBuildInput in = Farm();
  for (auto _ : state) {
    NavMesh mesh;
    benchmark::DoNotOptimize(mesh.Build(in));
  }
}

// A 66 x 56 farm fenced round, with machines on the west, trucks on the east and four columns of
// four racks; `openColumns` of them stand (a rack group is raised by its unlock).
NavMeshBuildInput LastFarm(int openColumns) {
  NavMeshBuildInput in;
  in.groundSize = {66.f, 56.f};
  auto box = [&](float cx, float cz, float hx, float hz) {
    in.obstacles.push_back({{{cx - hx, cz - hz}, {cx + hx, cz - hz}, {cx + hx, cz + hz}, {cx - hx, cz + hz}}, 0.f, 2.f});
  };
  box(0, 28, 33, 0.25f);
  box(0, -28, 33, 0.25f);
  box(33, 0, 0.25f, 28);
  box(-33, 0, 0.25f, 28);
  for (int i = 0; i < 4; ++i) box(-21, -9.f + 7.f * i, 1.5f, 1.f);
  for (int i = 0; i < 4; ++i) box(19, -9.f + 9.f * i, 1.2f, 2.5f);
  for (int c = 0; c < openColumns; ++c)
    for (int r = 0; r < 4; ++r) box(-9.f + 6.f * c, -9.f + 6.f * r, 1.f, 2.f);
  return in;
}

void NavMeshBuildLastFarm(benchmark::State& state) {
  const NavMeshBuildInput in = LastFarm(4);
  for (auto _ : state) {
    NavMesh mesh;
    benchmark::DoNotOptimize(mesh.Build(in));
  }
}

// One column of racks comes and goes: what an unlock costs the mesh that holds the farm.
void NavMeshRebuildAfterUnlock(benchmark::State& state) {
  const NavMeshBuildInput before = LastFarm(2), after = LastFarm(3);
  NavMesh mesh;
  if (!mesh.Build(before)) {
    state.SkipWithError("mesh build failed");
    return;
  }
  bool open = false;
  for (auto _ : state) {
    open = !open;
    benchmark::DoNotOptimize(mesh.Build(open ? after : before));
  }
  state.counters["polygons"] = mesh.polygonCount();
}

}  // namespace

BENCHMARK(NavMeshBuildLastFarm)->Unit(benchmark::kMillisecond);
BENCHMARK(NavMeshRebuildAfterUnlock)->Unit(benchmark::kMillisecond);
BENCHMARK(NavPathQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(NavMeshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

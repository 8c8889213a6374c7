#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <type_traits>

namespace engine {

namespace {

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxPolys = 512;
constexpr int kMaxVertsPerPoly = 6;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Twice the signed area of the triangle o, a, b, positive when b lies to the left of the line from
// o to a. For (0,0), (1,0), (1,1) it is 1 * 1 - 0 * 1 = 1, a left turn.
float Cross(const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain: the convex hull, counter-clockwise.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
  // Both passes below need this left-to-right order, and unique only removes duplicates that are
  // adjacent.
  std::sort(pts.begin(), pts.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return pts;
  std::vector<Vec2> hull(2 * pts.size());
  std::size_t k = 0;
  for (const Vec2& p : pts) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.f) --k;
    hull[k++] = p;
  }
  // Second half, walked back from the last point but one. t keeps the pops from eating into the
  // finished first half.
  for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.f) --k;
    hull[k++] = pts[i];
  }
  // The second half ends on the starting point again, so that repeat is cut off. Points all on one
  // line leave just their two ends.
  hull.resize(k - 1);
  return hull;
}

// Frees Recast's intermediate results whatever way the build ends.
struct RecastParts {
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* mesh = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~RecastParts() {
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(contours);
    rcFreePolyMesh(mesh);
    rcFreePolyMeshDetail(detail);
  }
};

template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The constant false lets a failing step report and leave Build in one statement.
bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

// The ground and the agent: what every tile shares. Obstacles are the only thing an unlock changes.
bool SameGround(const NavMeshBuildInput& a, const NavMeshBuildInput& b) {
  const NavMeshSettings &x = a.settings, &y = b.settings;
  return SameBits(a.groundCenter, b.groundCenter) && SameBits(a.groundSize, b.groundSize) && SameBits(x.cellSize, y.cellSize) &&
         SameBits(x.cellHeight, y.cellHeight) && SameBits(x.agentRadius, y.agentRadius) &&
         SameBits(x.agentHeight, y.agentHeight) && SameBits(x.agentClimb, y.agentClimb) && SameBits(x.sampleRange, y.sampleRange);
}

// The compact height field of a flat ground, as Recast would make it from the rectangle rasterized
// (one span a cell whose centre lies on the ground, joined to its four neighbours), written out
// directly: rasterizing the same rectangle again was a quarter of every build.
bool BuildGround(const NavMeshBuildInput& in, const float bmin[3], const float bmax[3], int side, int walkableHeight,
                 int walkableClimb, rcCompactHeightfield& chf) {
  const float cs = in.settings.cellSize, ch = in.settings.cellHeight;
  const float x0 = in.groundCenter.x - in.groundSize.x * 0.5f, x1 = in.groundCenter.x + in.groundSize.x * 0.5f;
  const float z0 = in.groundCenter.z - in.groundSize.y * 0.5f, z1 = in.groundCenter.z + in.groundSize.y * 0.5f;
  auto covered = [&](int x, int z) {
    if (x < 0 || z < 0 || x >= side || z >= side) return false;
    const float cx = bmin[0] + (static_cast<float>(x) + 0.5f) * cs, cz = bmin[2] + (static_cast<float>(z) + 0.5f) * cs;
    return cx >= x0 && cx <= x1 && cz >= z0 && cz <= z1;
  };
  // The ground's span top, rounded as the rasterizer rounds a flat triangle's height.
  const float above = (in.groundCenter.y - bmin[1]) / ch;
  const int bottom = static_cast<int>(std::floor(above));
  const int top = std::max(static_cast<int>(std::ceil(above)), bottom + 1);

  chf.width = chf.height = side;
  chf.walkableHeight = walkableHeight;
  chf.walkableClimb = walkableClimb;
  chf.borderSize = 0;
  chf.maxRegions = 0;
  chf.maxDistance = 0;
  rcVcopy(chf.bmin, bmin);
  rcVcopy(chf.bmax, bmax);
  chf.bmax[1] += static_cast<float>(walkableHeight) * ch;
  chf.cs = cs;
  chf.ch = ch;
  const int cells = side * side;
  chf.cells = static_cast<rcCompactCell*>(rcAlloc(sizeof(rcCompactCell) * cells, RC_ALLOC_PERM));
  if (!chf.cells) return false;
  int spans = 0;
  for (int z = 0; z < side; ++z)
    for (int x = 0; x < side; ++x) {
      rcCompactCell& c = chf.cells[x + z * side];
      c.index = static_cast<unsigned int>(spans);
      c.count = covered(x, z) ? 1 : 0;
      spans += static_cast<int>(c.count);
    }
  chf.spanCount = spans;
  chf.spans = static_cast<rcCompactSpan*>(rcAlloc(sizeof(rcCompactSpan) * std::max(spans, 1), RC_ALLOC_PERM));
  chf.areas = static_cast<unsigned char*>(rcAlloc(sizeof(unsigned char) * std::max(spans, 1), RC_ALLOC_PERM));
  if (!chf.spans || !chf.areas) return false;
  std::memset(chf.spans, 0, sizeof(rcCompactSpan) * std::max(spans, 1));
  std::memset(chf.areas, RC_WALKABLE_AREA, sizeof(unsigned char) * std::max(spans, 1));
  for (int z = 0; z < side; ++z)
    for (int x = 0; x < side; ++x) {
      const rcCompactCell& c = chf.cells[x + z * side];
      if (!c.count) continue;
      rcCompactSpan& span = chf.spans[c.index];
      span.y = static_cast<unsigned short>(std::clamp(top, 0, 0xffff));
      span.h = 0xff;  // open sky above
      for (int dir = 0; dir < 4; ++dir)
        rcSetCon(span, dir, covered(x + rcGetDirOffsetX(dir), z + rcGetDirOffsetY(dir)) ? 0 : RC_NOT_CONNECTED);
    }
  return true;
}

}  // namespace

// An obstacle that blocks, as it is cut out of the ground: its hull and the hull's bounds.
struct NavMesh::CutOut {
  std::vector<Vec2> hull;
  Vec2 min{0.f}, max{0.f};
};

std::vector<NavMesh::CutOut> NavMesh::CutOuts(const NavMeshBuildInput& in) {
  const NavMeshSettings& s = in.settings;
  const float gy = in.groundCenter.y;
  std::vector<NavMesh::CutOut> out;
  for (const NavObstacle& o : in.obstacles) {
    if (!std::isfinite(o.bottom) || !std::isfinite(o.top)) continue;
    if (o.top <= gy + s.agentClimb || o.bottom >= gy + s.agentHeight) continue;
    NavMesh::CutOut c;
    for (const Vec2& p : o.footprint)
      if (std::isfinite(p.x) && std::isfinite(p.y)) c.hull.push_back(p);
    c.hull = ConvexHull(std::move(c.hull));
    if (c.hull.size() < 3) continue;
    c.min = c.max = c.hull[0];
    for (const Vec2& p : c.hull) {
      c.min = glm::min(c.min, p);
      c.max = glm::max(c.max, p);
    }
    out.push_back(std::move(c));
  }
  return out;
}

// The mesh is cut in square tiles so that an obstacle that comes or goes rebuilds only the tiles
// it reaches (an unlock touches a few of the last farm's forty-two). Each tile reads a border past
// its edges, so its walls match its neighbours' whatever was rebuilt.
struct NavMesh::Detour {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  int polygons = 0;
  // The grid of tiles.
  float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
  int tilesX = 0, tilesZ = 0;
  int border = 0;  // cells each tile reads past its edges, so its walls match its neighbours'
  struct Tile {
    std::vector<float> cutOuts;  // the hulls it was built with, as the key of what it holds
    int polygons = 0;
  };
  std::vector<Tile> tiles;
  ~Detour() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

namespace {

constexpr int kTileCells = 48;

}  // namespace

bool NavMeshBuildInput::SameAs(const NavMeshBuildInput& o) const {
  if (!SameGround(*this, o) || obstacles.size() != o.obstacles.size()) return false;
  for (std::size_t i = 0; i < obstacles.size(); ++i) {
    const NavObstacle &x = obstacles[i], &y = o.obstacles[i];
    if (!SameBits(x.bottom, y.bottom) || !SameBits(x.top, y.top) || !SameBits(x.footprint, y.footprint)) return false;
  }
  return true;
}

// Defined here because unique_ptr needs the complete Detour type to destroy it, and the header
// only declares it.
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

bool NavMesh::IsBuilt() const { return detour_ != nullptr; }
int NavMesh::polygonCount() const { return detour_ ? detour_->polygons : 0; }
int NavMesh::tileCount() const { return detour_ ? static_cast<int>(detour_->tiles.size()) : 0; }

bool NavMesh::Build(const NavMeshBuildInput& in, std::string* error) {
  if (detour_ && in.SameAs(builtFrom_)) return true;
  ++builds_;
  const bool ok = detour_ && SameGround(in, builtFrom_) ? UpdateTiles(in, error) : BuildNew(in, error);
  if (!ok) {
    detour_.reset();
    builtFrom_ = {};
    return false;
  }
  builtFrom_ = in;
  return true;
}

bool NavMesh::BuildNew(const NavMeshBuildInput& in, std::string* error) {
  detour_.reset();
  settings_ = in.settings;
  groundY_ = in.groundCenter.y;
  const NavMeshSettings& s = in.settings;
  if (!Finite(in.groundCenter) || !std::isfinite(in.groundSize.x) || !std::isfinite(in.groundSize.y) ||
      in.groundSize.x <= 0.f || in.groundSize.y <= 0.f)
    return Fail(error, "the ground rectangle must have a finite position and a positive size");
  if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f) || !(s.agentHeight > 0.f) || !(s.agentRadius >= 0.f) ||
      !(s.agentClimb >= 0.f))
    return Fail(error, "cell sizes and agent height must be positive, agent radius and climb not negative");
  const float cells = (in.groundSize.x / s.cellSize) * (in.groundSize.y / s.cellSize);
  if (cells > 16e6f) return Fail(error, "the ground is too large for the cell size");

  auto d = std::make_unique<Detour>();
  const float gy = in.groundCenter.y;
  d->bmin[0] = in.groundCenter.x - in.groundSize.x * 0.5f;
  d->bmin[1] = gy - 1.f;
  d->bmin[2] = in.groundCenter.z - in.groundSize.y * 0.5f;
  d->bmax[0] = in.groundCenter.x + in.groundSize.x * 0.5f;
  d->bmax[1] = gy + s.agentHeight + 1.f;
  d->bmax[2] = in.groundCenter.z + in.groundSize.y * 0.5f;
  int width = 0, height = 0;
  rcCalcGridSize(d->bmin, d->bmax, s.cellSize, &width, &height);
  d->tilesX = (width + kTileCells - 1) / kTileCells;
  d->tilesZ = (height + kTileCells - 1) / kTileCells;
  d->border = static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
  d->tiles.assign(static_cast<std::size_t>(d->tilesX) * static_cast<std::size_t>(d->tilesZ), {});

  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  rcVcopy(params.orig, d->bmin);
  params.tileWidth = params.tileHeight = kTileCells * s.cellSize;
  params.maxTiles = d->tilesX * d->tilesZ;
  int tileBits = 0;
  while ((1 << tileBits) < params.maxTiles) ++tileBits;
  if (tileBits > 14) return Fail(error, "the ground is too large for the cell size");
  params.maxPolys = 1 << (22 - tileBits);  // what is left of a 32-bit polygon reference after 10 salt bits
  d->mesh = dtAllocNavMesh();
  if (!d->mesh || dtStatusFailed(d->mesh->init(&params))) return Fail(error, "could not initialise the navigation mesh");
  d->query = dtAllocNavMeshQuery();
  if (!d->query || dtStatusFailed(d->query->init(d->mesh, 4096)))
    return Fail(error, "could not initialise the path query");
  d->filter.setIncludeFlags(kWalkFlag);
  d->filter.setExcludeFlags(0);
  detour_ = std::move(d);
  // Every tile is new: an empty key never matches one that was built.
  for (Detour::Tile& t : detour_->tiles) t.cutOuts.assign(1, -1.f);
  return UpdateTiles(in, error);
}

namespace {

// Runs job(0) .. job(count - 1), on a few threads where there are several jobs. Each job writes
// only its own result, so what comes out is the same whatever the timing; the browser build (no
// threads) runs them one after the other.
template <class Job>
void RunJobs(std::size_t count, const Job& job) {
#if defined(__EMSCRIPTEN__)
  for (std::size_t i = 0; i < count; ++i) job(i);
#else
  constexpr unsigned kMaxThreads = 4;
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min<std::size_t>({kMaxThreads, hardware, count});
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) job(i);
  };
  if (threads <= 1) {
    work();
    return;
  }
  std::vector<std::jthread> helpers;
  helpers.reserve(threads - 1);
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
#endif
}

}  // namespace

bool NavMesh::UpdateTiles(const NavMeshBuildInput& in, std::string* error) {
  Detour& d = *detour_;
  const NavMeshSettings& s = in.settings;
  const std::vector<CutOut> cutOuts = CutOuts(in);
  const float tileSize = kTileCells * s.cellSize;
  // What a tile reads: its square, its border and a cell more (Recast rounds a hull's bounds to cells).
  const float reach = static_cast<float>(d.border + 1) * s.cellSize;
  // The tiles whose cut-outs changed. A tile's build reads only the input and the grid, never the
  // mesh, so they are built first (side by side) and then swapped in one by one in grid order, as
  // a build one after the other would.
  struct Job {
    int tx = 0, tz = 0;
    std::vector<const CutOut*> cutOuts;
    std::vector<float> key;
    unsigned char* data = nullptr;
    int dataSize = 0;
    int polygons = 0;
    bool ok = false;
    std::string error;
  };
  std::vector<Job> jobs;
  std::vector<const CutOut*> inTile;
  std::vector<float> key;
  for (int tz = 0; tz < d.tilesZ; ++tz)
    for (int tx = 0; tx < d.tilesX; ++tx) {
      const Vec2 lo{d.bmin[0] + tx * tileSize - reach, d.bmin[2] + tz * tileSize - reach};
      const Vec2 hi{d.bmin[0] + (tx + 1) * tileSize + reach, d.bmin[2] + (tz + 1) * tileSize + reach};
      inTile.clear();
      key.clear();
      for (const CutOut& c : cutOuts) {
        if (c.max.x < lo.x || c.min.x > hi.x || c.max.y < lo.y || c.min.y > hi.y) continue;
        inTile.push_back(&c);
        key.push_back(static_cast<float>(c.hull.size()));
        for (const Vec2& p : c.hull) key.insert(key.end(), {p.x, p.y});
      }
      const Detour::Tile& tile = d.tiles[static_cast<std::size_t>(tz * d.tilesX + tx)];
      if (SameBits(key, tile.cutOuts)) continue;
      Job& job = jobs.emplace_back();
      job.tx = tx;
      job.tz = tz;
      job.cutOuts = inTile;
      job.key = key;
    }
  RunJobs(jobs.size(), [&](std::size_t i) {
    Job& j = jobs[i];
    j.ok = BuildTile(in, j.tx, j.tz, j.cutOuts, &j.data, &j.dataSize, &j.polygons, &j.error);
  });
  bool ok = true;
  for (Job& j : jobs) {
    if (!ok) {
      dtFree(j.data);
      continue;
    }
    Detour::Tile& tile = d.tiles[static_cast<std::size_t>(j.tz * d.tilesX + j.tx)];
    if (const dtTileRef old = d.mesh->getTileRefAt(j.tx, j.tz, 0)) d.mesh->removeTile(old, nullptr, nullptr);
    d.polygons -= tile.polygons;
    tile.polygons = 0;
    tile.cutOuts.assign(1, -1.f);  // until it is built
    ++tileBuilds_;
    if (!j.ok) {
      dtFree(j.data);
      ok = Fail(error, j.error);
      continue;
    }
    if (j.data && dtStatusFailed(d.mesh->addTile(j.data, j.dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(j.data);
      ok = Fail(error, "could not add a tile to the navigation mesh");
      continue;
    }
    tile.polygons = j.polygons;
    d.polygons += j.polygons;
    tile.cutOuts = std::move(j.key);
  }
  if (!ok) return false;
  if (d.polygons == 0) return Fail(error, "nothing is walkable");
  return true;
}

bool NavMesh::BuildTile(const NavMeshBuildInput& in, int tx, int tz, const std::vector<const CutOut*>& cutOuts,
                        unsigned char** data, int* dataSize, int* polygons, std::string* error) const {
  const Detour& d = *detour_;
  const NavMeshSettings& s = in.settings;
  const float gy = in.groundCenter.y;
  const float tileSize = kTileCells * s.cellSize;
  const float pad = static_cast<float>(d.border) * s.cellSize;
  const float bmin[3] = {d.bmin[0] + tx * tileSize - pad, d.bmin[1], d.bmin[2] + tz * tileSize - pad};
  const float bmax[3] = {d.bmin[0] + (tx + 1) * tileSize + pad, d.bmax[1], d.bmin[2] + (tz + 1) * tileSize + pad};
  const int side = kTileCells + 2 * d.border;
  const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  const int walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));

  rcContext ctx(false);
  RecastParts parts;
  parts.chf = rcAllocCompactHeightfield();
  if (!parts.chf || !BuildGround(in, bmin, bmax, side, walkableHeight, walkableClimb, *parts.chf))
    return Fail(error, "could not build the compact height field");
  if (parts.chf->spanCount == 0) return true;  // a tile past the ground's edge
  // Obstacles are cut out before erosion, so the agent radius keeps walkers off their sides too.
  std::vector<float> poly;
  for (const CutOut* c : cutOuts) {
    poly.clear();
    for (const Vec2& p : c->hull) poly.insert(poly.end(), {p.x, gy, p.y});
    rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(c->hull.size()), bmin[1], bmax[1], RC_NULL_AREA, *parts.chf);
  }
  if (!rcErodeWalkableArea(&ctx, walkableRadius, *parts.chf)) return Fail(error, "could not erode the walkable area");
  // Layer regions: a tile is small enough that the watershed's better shapes do not pay for its
  // distance field (the two were half of a build); paths come out as short.
  if (!rcBuildLayerRegions(&ctx, *parts.chf, d.border, 8)) return Fail(error, "could not build regions");
  parts.contours = rcAllocContourSet();
  if (!parts.contours ||
      !rcBuildContours(&ctx, *parts.chf, 1.3f, static_cast<int>(12.f / s.cellSize), *parts.contours))
    return Fail(error, "could not build contours");
  parts.mesh = rcAllocPolyMesh();
  if (!parts.mesh || !rcBuildPolyMesh(&ctx, *parts.contours, kMaxVertsPerPoly, *parts.mesh))
    return Fail(error, "could not build polygons");
  if (parts.mesh->npolys == 0) return true;  // covered by obstacles: no tile there
  parts.detail = rcAllocPolyMeshDetail();
  if (!parts.detail || !rcBuildPolyMeshDetail(&ctx, *parts.mesh, *parts.chf, s.cellSize * 6.f, s.cellHeight, *parts.detail))
    return Fail(error, "could not build the detail mesh");
  for (int i = 0; i < parts.mesh->npolys; ++i)
    parts.mesh->flags[i] = parts.mesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = parts.mesh->verts;
  params.vertCount = parts.mesh->nverts;
  params.polys = parts.mesh->polys;
  params.polyAreas = parts.mesh->areas;
  params.polyFlags = parts.mesh->flags;
  params.polyCount = parts.mesh->npolys;
  params.nvp = parts.mesh->nvp;
  params.detailMeshes = parts.detail->meshes;
  params.detailVerts = parts.detail->verts;
  params.detailVertsCount = parts.detail->nverts;
  params.detailTris = parts.detail->tris;
  params.detailTriCount = parts.detail->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  rcVcopy(params.bmin, parts.mesh->bmin);
  rcVcopy(params.bmax, parts.mesh->bmax);
  params.cs = s.cellSize;
  params.ch = s.cellHeight;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, data, dataSize)) return Fail(error, "could not create the navigation data");
  *polygons = parts.mesh->npolys;
  return true;
}

bool NavMesh::SamplePosition(const Vec3& point, float maxDistance, Vec3& onMesh) const {
  if (!detour_ || !Finite(point) || !(maxDistance >= 0.f)) return false;
  // An infinite maxDistance is accepted, so the cap keeps the search box finite.
  const float range = std::min(maxDistance, 1e4f);
  // The box is at least agent height plus one up and down, 3 by default, so a point well above the
  // ground still finds it even with a small maxDistance.
  const float extents[3] = {range, std::max(range, settings_.agentHeight + 1.f), range};
  dtPolyRef ref = 0;
  float nearest[3];
  // The search also succeeds when the box holds no polygon, and then ref stays 0.
  if (dtStatusFailed(detour_->query->findNearestPoly(&point.x, extents, &detour_->filter, &ref, nearest)) || !ref)
    return false;
  const Vec2 d{nearest[0] - point.x, nearest[2] - point.z};
  // The box has corners beyond the radius: with maxDistance 1, an offset of (0.9, 0.9) is inside
  // it but 1.27 away. The small slack absorbs rounding.
  if (glm::length(d) > maxDistance + 1e-4f) return false;
  onMesh = {nearest[0], groundY_, nearest[2]};
  return true;
}

bool NavMesh::FindPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners, bool* complete) const {
  corners.clear();
  if (complete) *complete = false;
  if (!detour_ || !Finite(start) || !Finite(end)) return false;
  dtNavMeshQuery& q = *detour_->query;
  const float range = settings_.sampleRange;
  const float extents[3] = {range, std::max(range, settings_.agentHeight + 1.f), range};
  dtPolyRef startRef = 0, endRef = 0;
  float startPos[3], endPos[3];
  if (dtStatusFailed(q.findNearestPoly(&start.x, extents, &detour_->filter, &startRef, startPos)) || !startRef) return false;
  if (dtStatusFailed(q.findNearestPoly(&end.x, extents, &detour_->filter, &endRef, endPos)) || !endRef) return false;
  dtPolyRef polys[kMaxPolys];
  int count = 0;
  // Any-angle search: the corridor is chosen by straight lines of sight, not by the midpoints of
  // polygon edges, so tile borders and long polygons do not lead a walker the long way round.
  dtStatus status = q.initSlicedFindPath(startRef, endRef, startPos, endPos, &detour_->filter, DT_FINDPATH_ANY_ANGLE);
  while (dtStatusInProgress(status)) status = q.updateSlicedFindPath(1 << 16, nullptr);
  if (dtStatusFailed(status) || dtStatusFailed(q.finalizeSlicedFindPath(polys, &count, kMaxPolys)) || count == 0)
    return false;
  const bool reached = polys[count - 1] == endRef;
  if (!reached) q.closestPointOnPoly(polys[count - 1], endPos, endPos, nullptr);
  float straight[kMaxPolys * 3];
  int straightCount = 0;
  if (dtStatusFailed(q.findStraightPath(startPos, endPos, polys, count, straight, nullptr, nullptr, &straightCount, kMaxPolys)) ||
      straightCount == 0)
    return false;
  for (int i = 0; i < straightCount; ++i) corners.push_back({straight[3 * i], groundY_, straight[3 * i + 2]});
  if (complete) *complete = reached;
  return true;
}

}  // namespace engine

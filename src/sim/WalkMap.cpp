/*
 * Keeps one navigation mesh and rebuilds it from the scene when the farm or the count of open
 * areas changes.
 */
#include "sim/WalkMap.h"

#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/SceneObstacles.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneManager.h"

namespace sim {

const engine::NavMesh* WalkMap::For(int farm, int openAreas) {
  if (farm == builtForFarm_ && openAreas == builtForOpen_) return mesh_.get();
  // The key is stored before the build, so a missing surface or a failed build is remembered too:
  // later calls with the same key return nullptr without trying again. A rebuild frees the old
  // mesh, so pointers handed out earlier must not be kept.
  builtForFarm_ = farm;
  builtForOpen_ = openAreas;
  mesh_.reset();
  const engine::NavMeshSurface* surface = engine::SceneManager::Get().FindFirstObjectOfType<engine::NavMeshSurface>(
      [](const engine::NavMeshSurface& s) { return s.enabled(); });
  if (!surface) return nullptr;
  engine::NavMeshBuildInput input;
  input.groundCenter = surface->transform().position() + surface->center;
  input.groundSize = surface->size;
  input.settings = surface->settings;
  input.settings.agentRadius = kBerth;
  input.obstacles = engine::CollectSceneObstacles();
  auto built = std::make_unique<engine::NavMesh>();
  if (built->Build(input)) mesh_ = std::move(built);
  return mesh_.get();
}

}  // namespace sim

/*
 * Builds the farmer's navigation mesh from the first surface and the scene's obstacles, and hands
 * the same mesh back while the farm and the number of open areas stay as they were.
 */
#include "sim/WalkMap.h"

#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/SceneObstacles.h"
#include "platform/object/Transform.h"

namespace sim {

const engine::NavMesh* WalkMap::For(int farm, int openAreas) {
  if (farm == builtForFarm_ && openAreas == builtForOpen_) return usable_ ? &mesh_ : nullptr;
  // Stored before the build, so a failure is remembered too: the same farm and count get nullptr
  // again without another try.
  builtForFarm_ = farm;
  builtForOpen_ = openAreas;
  usable_ = false;
  const engine::NavMeshSurface* surface = engine::NavMeshSurface::First();
  if (!surface) return nullptr;
  engine::NavMeshBuildInput input;
  input.groundCenter = surface->transform().position() + surface->center;
  input.groundSize = surface->size;
  input.settings = surface->settings;
  // Has to follow the copy of the settings, which would overwrite it.
  input.settings.agentRadius = kBerth;
  input.obstacles = engine::CollectSceneObstacles();
  // An area that opened without adding an obstacle keeps the map as it is.
  usable_ = mesh_.Build(input);
  return usable_ ? &mesh_ : nullptr;
}

}  // namespace sim

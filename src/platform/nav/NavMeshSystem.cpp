/*
 * Keeps one navigation mesh in step with the loaded scenes and builds it lazily. mesh() compares
 * the scene handles recorded at the last build with those loaded now, and calls Rebuild when they
 * differ or the dirty flag is set. Rebuild hands the surface and the obstacles to NavMesh and
 * records in usable_ whether mesh() may give the result out.
 */
#include "platform/nav/NavMeshSystem.h"

#include "platform/log/Log.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/SceneObstacles.h"
#include "platform/scene/SceneManager.h"

namespace engine {

NavMeshSystem& NavMeshSystem::Get() { return World::Current().GetSystem<NavMeshSystem>(); }

std::vector<int> NavMeshSystem::LoadedSceneHandles() const {
  std::vector<int> handles;
  for (Scene* s : SceneManager::Get().LoadedScenes()) handles.push_back(s->handle());
  return handles;
}

bool NavMeshSystem::BuiltForLoadedScenes() const {
  // Asked by every agent that sets a destination: compare in place instead of building the list.
  SceneManager& scenes = SceneManager::Get();
  std::size_t next = 0;
  // Each comparison uses up one recorded handle, so order counts: with 4 and 7 recorded, a scene 7
  // met first is compared with 4 and fails.
  auto matches = [&](const Scene& s) { return next < builtFor_.size() && builtFor_[next++] == s.handle(); };
  for (int i = 0; i < scenes.sceneCount(); ++i)
    if (const Scene* s = scenes.GetSceneAt(i); s->isLoaded() && !matches(*s)) return false;
  return matches(scenes.dontDestroyOnLoadScene()) && next == builtFor_.size();
}

NavMesh* NavMeshSystem::mesh() {
  if (dirty_ || !BuiltForLoadedScenes()) Rebuild();
  return usable_ ? &mesh_ : nullptr;
}

bool NavMeshSystem::Rebuild() {
  // Cleared up front, with the handles recorded next, so a failed build is not retried by each
  // mesh() call until the scenes change or MarkDirty is called.
  dirty_ = false;
  builtFor_ = LoadedSceneHandles();
  usable_ = false;
  NavMeshSurface* surface = NavMeshSurface::First();
  if (!surface) {
    if (!warnedNoSurface_) {
      warnedNoSurface_ = true;
      Log::Warning("No NavMeshSurface in the loaded scenes: there is no navigation mesh.");
    }
    return false;
  }
  warnedNoSurface_ = false;
  NavMeshBuildInput input;
  input.groundCenter = surface->transform().position() + surface->center;
  input.groundSize = surface->size;
  input.settings = surface->settings;
  input.obstacles = CollectSceneObstacles();
  std::string error;
  // An unlock that changed nothing the mesh stands on (most do not add an obstacle) keeps the mesh.
  if (!mesh_.Build(input, &error)) {
    Log::Error("The navigation mesh of '" + surface->gameObject().name() + "' could not be built: " + error + ".");
    return false;
  }
  usable_ = true;
  return true;
}

}  // namespace engine

#pragma once
// The navigation mesh of the loaded scenes, built from the first active NavMeshSurface and the
// scenes' obstacles (see SceneObstacles.h).
//
// It is built when first asked for after a scene was loaded or unloaded, so agents placed by a
// scene's start-up find it ready. Call Rebuild when obstacles change (an area unlocked, a wall
// removed); a surface that is enabled or disabled marks the mesh for rebuilding. With no surface there is no mesh: agents then refuse destinations (one warning).
#include <vector>

#include "platform/loop/World.h"
#include "platform/nav/NavMesh.h"

namespace engine {

class NavMeshSystem final : public System {
 public:
  static NavMeshSystem& Get();

  // The current mesh, built now if the scenes changed or a rebuild was asked for; nullptr if none.
  NavMesh* mesh();
  // Builds again at once from the loaded scenes (the mesh is kept when what it is built from did
  // not change); false when there is no usable mesh.
  bool Rebuild();
  // The next mesh() builds again (a surface came or went).
  void MarkDirty() { dirty_ = true; }
  // Meshes actually built (Recast ran).
  int buildCount() const { return mesh_.buildCount(); }

  void OnSceneUnloading(Scene& scene) override { dirty_ = true; }

 private:
  std::vector<int> LoadedSceneHandles() const;
  // Whether the loaded scenes are still the ones the mesh was built for.
  bool BuiltForLoadedScenes() const;

  NavMesh mesh_;
  bool usable_ = false;  // the last Rebuild left a mesh to use
  std::vector<int> builtFor_;
  bool dirty_ = true;
  bool warnedNoSurface_ = false;
};

}  // namespace engine

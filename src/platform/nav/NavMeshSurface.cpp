#include "platform/nav/NavMeshSurface.h"

#include <algorithm>

#include "platform/nav/NavMeshSystem.h"
#include "platform/object/LiveList.h"
#include "platform/scene/SceneManager.h"

namespace engine {

namespace {

bool Counts(const NavMeshSurface& s) {
  if (!s.enabled() || !s.gameObject().activeInHierarchy()) return false;
  const Scene* scene = s.gameObject().scene();
  return scene && (scene->isLoaded() || scene == &SceneManager::Get().dontDestroyOnLoadScene());
}
}  // namespace

NavMeshSurface::NavMeshSurface() { LiveList<NavMeshSurface>::Add(this); }
NavMeshSurface::~NavMeshSurface() { LiveList<NavMeshSurface>::Remove(this); }

NavMeshSurface* NavMeshSurface::First() {
  // Asked at every rebuild: with one candidate (a farm has one ground) it is the answer without
  // walking every object of the scenes; with several, the first in the scenes' order is.
  NavMeshSurface* only = nullptr;
  int candidates = 0;
  for (NavMeshSurface* s : LiveList<NavMeshSurface>::All())
    if (Counts(*s)) {
      only = s;
      ++candidates;
    }
  if (candidates <= 1) return only;
  return SceneManager::Get().FindFirstObjectOfType<NavMeshSurface>([](const NavMeshSurface& s) { return s.enabled(); });
}

void NavMeshSurface::reflect(FieldVisitor& v) {
  Field(v, "center", center);
  Field(v, "size", size);
  Field(v, "agentRadius", settings.agentRadius);
  Field(v, "agentHeight", settings.agentHeight);
  Field(v, "agentClimb", settings.agentClimb);
  Field(v, "cellSize", settings.cellSize);
  Field(v, "cellHeight", settings.cellHeight);
  Field(v, "sampleRange", settings.sampleRange);
}

}  // namespace engine

namespace engine {

void NavMeshSurface::OnEnable() { NavMeshSystem::Get().MarkDirty(); }

void NavMeshSurface::OnDisable() {
  if (World::HasCurrent())
    if (auto* system = World::Current().FindSystem<NavMeshSystem>()) system->MarkDirty();
}

}  // namespace engine

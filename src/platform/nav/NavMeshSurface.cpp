/*
 * Describes the ground a navigation mesh is built on and marks the NavMeshSystem dirty whenever
 * such a surface is enabled or disabled.
 */
#include "platform/nav/NavMeshSurface.h"

#include <algorithm>

#include "platform/nav/NavMeshSystem.h"
#include "platform/object/LiveList.h"
#include "platform/scene/FirstLive.h"
#include "platform/scene/SceneManager.h"

namespace engine {

// Listed from construction to destruction, even while disabled, which is why First has to filter
// on enabled().
NavMeshSurface::NavMeshSurface() { LiveList<NavMeshSurface>::Add(this); }
NavMeshSurface::~NavMeshSurface() { LiveList<NavMeshSurface>::Remove(this); }

NavMeshSurface* NavMeshSurface::First() {
  // Asked at every rebuild; a farm has one ground.
  return FirstLive<NavMeshSurface>([](const NavMeshSurface& s) { return s.enabled(); });
}

// The nested settings are visited under flat names beside center and size; visiting marks nothing
// dirty.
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

// Does nothing when no world is current or the world holds no NavMeshSystem.
void NavMeshSurface::OnDisable() {
  if (World::HasCurrent())
    if (auto* system = World::Current().FindSystem<NavMeshSystem>()) system->MarkDirty();
}

}  // namespace engine

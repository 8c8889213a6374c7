/*
 * Exposes the ground rectangle and agent settings as fields, and marks the navigation mesh dirty
 * when a surface is enabled or disabled.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/nav/NavMeshSystem.h"

namespace engine {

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
  // Unlike OnEnable, this copes with having no current world or no system, when there is nothing
  // to mark.
  if (World::HasCurrent())
    if (auto* system = World::Current().FindSystem<NavMeshSystem>()) system->MarkDirty();
}

}  // namespace engine

#pragma once
// Marks the walkable ground of a scene: a rectangle of `size` (x, z) around the object's position
// plus `center`, at that height (the object's rotation and scale are not used), with the agent
// dimensions the mesh is cut for. The first active surface of the loaded scenes is the one built.
#include "platform/math/Math.h"
#include "platform/nav/NavMesh.h"
#include "platform/object/Component.h"

namespace engine {

class NavMeshSurface : public Component {
 public:
  NavMeshSurface();
  ~NavMeshSurface() override;

  // The surface the mesh is built on: the first enabled one on an active object of the loaded
  // scenes (kept objects last), or nullptr.
  static NavMeshSurface* First();

  Vec3 center{0.f};
  Vec2 size{10.f, 10.f};
  NavMeshSettings settings;

  void reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

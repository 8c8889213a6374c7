#pragma once
// The obstacles of the loaded scenes for the navigation mesh.
//
// The rule: every enabled, non-trigger BoxCollider on an active object, unless a non-kinematic
// Rigidbody moves it (things that fly or fall do not shape the paths) or a NavMeshAgent sits on its
// object or an ancestor (walkers do not block themselves). Its footprint is the box's outline on the
// ground, whatever its rotation. Which of them rise into the walking height is up to NavMesh.
#include <vector>

#include "platform/nav/NavMesh.h"

namespace engine {

std::vector<NavObstacle> CollectSceneObstacles();

}  // namespace engine

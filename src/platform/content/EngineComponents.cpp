/*
 * Fills a component registry with the platform's types, some directly and the camera, UI and view
 * groups through their own functions. The registered string is what a content file writes as
 * "type", and Instantiate also goes through it to create copies.
 */
#include "platform/content/EngineComponents.h"

// VirtualCamera.h uses Ref<Transform> without including Transform.h.
#include "platform/object/Transform.h"
//
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/camera/CameraComponents.h"
#include "platform/device/AdjustSceneObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/UIComponents.h"
#include "platform/view/ViewComponents.h"

namespace engine {

// Changing one of these strings breaks every content file and override key that uses it. A type
// left out of the registry cannot be built from content, and Instantiate refuses objects that
// carry it.
void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<CharacterController>("CharacterController");
  registry.Register<NavMeshAgent>("NavMeshAgent");
  registry.Register<NavMeshSurface>("NavMeshSurface");
  registry.Register<Animator>("Animator");
  registry.Register<ParticleEffect>("ParticleEffect");
  registry.Register<AdjustSceneObject>("AdjustSceneObject");
  RegisterCameraComponents(registry);
  RegisterUIComponents(registry);
  RegisterViewComponents(registry);
}

}  // namespace engine

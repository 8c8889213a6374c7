/*
 * Adds up the masses of the rigid bodies that GetComponentsInChildren returns, with 0 for a null
 * object.
 */
#include "runtime/util/PhysicsHelper.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace KV {

float PhysicsHelper::GetTotalMass(const engine::GameObject* object) {
  if (!object) return 0.f;
  float total = 0.f;
  for (const engine::Rigidbody* body : object->GetComponentsInChildren<engine::Rigidbody>()) total += body->mass;
  return total;
}

}  // namespace KV

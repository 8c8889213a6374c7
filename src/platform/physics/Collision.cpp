/*
 * Reaches the other object through its collider, so `collider` must be set before either call.
 */
#include "platform/physics/Collision.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace engine {

GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }

}  // namespace engine

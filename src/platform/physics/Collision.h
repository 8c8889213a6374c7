#pragma once
// What OnCollisionEnter receives: the other collider, one contact point and normal, and the
// relative velocity (the other's velocity minus this object's, at the moment of contact).
// The normal points from the other collider towards this object.
#include "platform/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other's body, if any
  Vec3 point{0.f};
  Vec3 normal{0.f, 1.f, 0.f};
  Vec3 relativeVelocity{0.f};

  GameObject& gameObject() const;
  Transform& transform() const;
};

}  // namespace engine

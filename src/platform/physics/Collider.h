#pragma once
// Base of every collider: a shape on an object that takes part in triggers, contacts and queries.
//
// A collider counts while it is enabled and its object is active. Disabling it, or deactivating or
// destroying its object, ends its ongoing trigger contacts at once with OnTriggerExit on both sides
// (only components still active and enabled hear it). Unloading a scene drops its contacts silently.
//
// Sizes are in the object's local space and follow its scale; negative sizes count as zero.
// A collider whose world pose is NaN or infinite takes part in nothing (one warning is logged).
// Changes of the settings, of the transforms above and of the object's layer are noticed by the
// physics broad phase on their own (see ColliderField.h and Transform's watches).
#include <cstdint>

#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/physics/ColliderField.h"
#include "platform/physics/Shape.h"

namespace engine {

class Rigidbody;
class CharacterController;

class Collider : public Component {
 public:
  ~Collider() override;

  ColliderField<bool> isTrigger{this, false};
  ColliderField<Vec3> center{this, Vec3{0.f}};  // local offset of the shape

  // The rigid body that moves this collider: on its object or the nearest ancestor.
  Rigidbody* attachedRigidbody() const;
  // The world box around the shape.
  Aabb bounds() const { return ComputeWorldShape().bounds; }
  // Where the shape is now, from the object's transform.
  virtual WorldShape ComputeWorldShape() const = 0;
  // Whether turning its object, or an ancestor about a point on the object's origin, leaves the
  // world shape exactly as it is (a sphere centred on its object's origin).
  virtual bool UnmovedByTurnsAboutItsOrigin() const { return false; }
  // The closest point of the shape to `point` (the point itself when inside).
  Vec3 ClosestPoint(const Vec3& point) const;

  void reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Where `local` of the collider's object is in the world (the shapes' centre).
  static Vec3 WorldPoint(const Transform& t, const Vec3& local);

 private:
  friend class PhysicsSystem;
  friend class BroadPhase;
  friend void NotifyColliderChanged(Collider& collider);
  bool registered_ = false;
  bool warnedNonFinite_ = false;
  std::uint32_t proxy_ = 0;  // its entry in the broad phase while registered
};

}  // namespace engine

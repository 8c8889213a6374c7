#pragma once
// Walkers that do not merge: every active body keeps at least the sum of the two radii from every
// other one on the ground. Each frame (LateUpdate, once everyone walked) overlapping bodies move
// apart. A body that yields (a worker) makes way for one that does not (the farmer): it moves out
// by the whole overlap, stepping round his side when it walks into him, and only what it cannot
// make up (the edge of the walkable ground behind it) pushes him back; two that yield part by half
// each. The farmer moves through his character controller, so walls still stop him; a worker along
// the ground and back onto the navigation mesh.
//
// A walker that is pushed without getting nearer its destination for m_giveWayAfter seconds gives
// way: it passes through the others until it is clear of all of them, so a farmer standing in a
// narrow gap never holds a worker up for ever. `crowded()` tells a worker that a body stood in its
// way this frame (it may then count a target within reach of that body as reached).
#include <vector>

#include "platform/loop/World.h"
#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace engine {
class CharacterController;
class NavMeshAgent;
}  // namespace engine

class BodySpacing : public engine::Component {
 public:
  float m_radius = 0.4f;        // on the ground
  bool m_yields = true;         // makes way for bodies that do not
  float m_giveWayAfter = 2.f;   // seconds pushed without progress before a walker gives way

  std::string TypeName() const override { return "BodySpacing"; }
  void reflect(engine::FieldVisitor& v) override;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

  bool crowded() const { return m_crowded; }
  bool givingWay() const { return m_givingWay; }

  // The running world's active bodies, in the order they came.
  class Bodies final : public engine::System {
   public:
    static Bodies& Get();
    std::vector<BodySpacing*> list;
  };

 private:
  // This body's way out of the others this frame (zero when clear); `touching` whether any
  // overlaps; `stands` the one body that does not yield that it has to make way for, if any.
  engine::Vec3 PushOut(bool& touching, BodySpacing*& stands) const;
  // Moves by `push` as far as the walls (the farmer) or the walkable ground (a worker) let it;
  // a walker walking into `stands` steps round his side where there is room.
  void MoveBy(const engine::Vec3& push, const BodySpacing* stands);
  // Whether this body at `at` overlaps `other`, and by how much.
  bool Overlaps(const engine::Vec3& at, const BodySpacing& other, float& overlap) const;
  // `to` moved onto the navigation mesh (where it is when the mesh has no point near).
  engine::Vec3 OnWalkableGround(const engine::Vec3& to) const;
  float RemainingPath() const;

  engine::Ref<engine::CharacterController> m_controller;
  engine::Ref<engine::NavMeshAgent> m_agent;
  bool m_crowded = false;
  bool m_givingWay = false;
  float m_blockedFor = 0.f;       // seconds pushed in a row
  float m_blockedFrom = 0.f;      // the remaining path when that began
};

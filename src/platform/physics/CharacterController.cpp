/*
 * Moves an upright capsule by code: the motion is cut into steps, and after each one the capsule
 * is pushed out of the obstacles it overlaps. This works on a local copy of the shape, and the
 * transform is written once at the end. SimpleMove adds gravity, calls Move, then reads the
 * grounded flag to see whether the fall goes on.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/object/GameObject.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
constexpr float kGroundNormalY = 0.7f;  // surfaces flatter than about 45 degrees carry the character
}  // namespace

// The segment runs along world up, and the caps take their share of the height: height 2 and
// radius 0.5 at scale 1 leave a half segment of 0.5, height 0.8 leaves 0, a sphere.
WorldShape CharacterController::ComputeWorldShape() const {
  const Transform& t = transform();
  const Vec3 s = glm::abs(t.lossyScale());
  const float r = std::max(radius.get(), 0.f) * std::max(s.x, s.z);
  const float halfSegment = std::max(0.f, std::max(height.get(), 0.f) * s.y * 0.5f - r);
  const Vec3 c = WorldPoint(t, center);
  return WorldShape::MakeRound(c - math::Up * halfSegment, c + math::Up * halfSegment, r);
}

// Does not call Collider::reflect, so isTrigger is not offered here.
void CharacterController::reflect(FieldVisitor& v) {
  Field(v, "center", center);
  Field(v, "radius", radius);
  Field(v, "height", height);
}

void CharacterController::Move(const Vec3& motion) {
  if (!Finite(motion)) {
    Log::Warning("CharacterController.Move on '" + gameObject().name() + "' was given a non-finite motion; ignored.");
    return;
  }
  PhysicsSystem& physics = PhysicsSystem::Get();
  WorldShape shape;
  if (!physics.CurrentShape(*this, shape)) return;
  Transform& self = transform();
  const Vec3 start = self.position();

  // What can stop us on the way: solid, not pushed around by physics, outside our own tree.
  Aabb sweep = shape.bounds;
  sweep.min = glm::min(sweep.min, sweep.min + motion);
  sweep.max = glm::max(sweep.max, sweep.max + motion);
  const float skin = physics.contactSkin;
  const std::vector<WorldShape>& obstacles = physics.CharacterObstacles(*this, sweep);

  // Small steps so a fast walk cannot tunnel through a thin wall.
  const float stepLength = std::max(shape.radius * 0.5f, 0.05f);
  // Radius 0.5 gives steps of 0.25, so a motion of 1 takes four; past 64 the steps grow longer
  // instead.
  const int steps = std::clamp(static_cast<int>(std::ceil(glm::length(motion) / stepLength)), 1, 64);
  grounded_ = false;
  Vec3 offset{0.f};
  auto place = [&](const Vec3& d) {
    offset += d;
    shape.a += d;
    shape.b += d;
    shape.bounds.min += d;
    shape.bounds.max += d;
  };
  for (int step = 0; step < steps; ++step) {
    place(motion / static_cast<float>(steps));
    // Leaving one obstacle can press the capsule into another, as in a corner, so they are gone
    // through again, up to four times.
    for (int iteration = 0; iteration < 4; ++iteration) {
      bool pushed = false;
      for (const WorldShape& o : obstacles) {
        if (!shape.bounds.Overlaps(o.bounds, skin)) continue;
        const ShapeContact contact = ComputeContact(shape, o);
        // A gap smaller than the skin still counts as standing, but an upward motion never does.
        if (contact.normal.y > kGroundNormalY && contact.depth > -skin && motion.y <= 0.f) grounded_ = true;
        if (contact.depth <= 1e-6f) continue;
        // Pushing out along the contact normal keeps the motion along the surface: the slide.
        place(contact.normal * contact.depth);
        pushed = true;
      }
      if (!pushed) break;
    }
  }
  self.setPosition(start + offset);
  const float dt = Time::deltaTime();
  velocity_ = dt > 0.f ? offset / dt : Vec3{0.f};
}

void CharacterController::SimpleMove(const Vec3& speed) {
  if (!Finite(speed)) {
    Log::Warning("CharacterController.SimpleMove on '" + gameObject().name() + "' was given a non-finite speed; ignored.");
    return;
  }
  const float dt = Time::deltaTime();
  // Fall speed builds up over the calls until a move ends grounded.
  fallSpeed_ += PhysicsSystem::Get().gravity.y * dt;
  Move(Vec3{speed.x * dt, fallSpeed_ * dt, speed.z * dt});
  if (grounded_) fallSpeed_ = 0.f;
}

}  // namespace engine

#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/object/GameObject.h"

namespace engine {

namespace {
// Float positions leave a walker a hair short of its stopping point; within this it is there.
constexpr float kArrivalTolerance = 1e-4f;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float PathLength(const Vec3& from, const std::vector<Vec3>& corners) {
  float total = 0.f;
  Vec3 at = from;
  for (const Vec3& c : corners) {
    total += glm::length(Vec3{c.x - at.x, 0.f, c.z - at.z});
    at = c;
  }
  return total;
}
}  // namespace

void NavMeshAgent::reflect(FieldVisitor& v) {
  Field(v, "speed", speed);
  Field(v, "angularSpeed", angularSpeed);
  Field(v, "stoppingDistance", stoppingDistance);
}

void NavMeshAgent::ResetPath() {
  corners_.clear();
  hasPath_ = false;
  velocity_ = Vec3{0.f};
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return 0.f;
  const float length = PathLength(transform().position(), corners_);
  const float stop = std::max(stoppingDistance, 0.f);
  return length > stop && length - stop <= kArrivalTolerance ? stop : length;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  if (!isActiveAndEnabled()) {
    Log::Error("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
    return false;
  }
  if (!Finite(target)) {
    Log::Warning("NavMeshAgent on '" + gameObject().name() + "': the destination is not a finite point.");
    return false;
  }
  NavMesh* mesh = NavMeshSystem::Get().mesh();
  if (!mesh) {
    Log::Warning("NavMeshAgent on '" + gameObject().name() + "': there is no navigation mesh.");
    return false;
  }
  // Found into the spare list, which then trades places with the current path: workers ask for new
  // paths all the time, and the two lists keep their storage.
  if (!mesh->FindPath(transform().position(), target, spareCorners_)) {
    Log::Warning("NavMeshAgent on '" + gameObject().name() + "': the agent or its destination is off the navigation mesh.");
    return false;
  }
  destination_ = spareCorners_.back();
  spareCorners_.erase(spareCorners_.begin());  // the snapped start: the agent is there already
  corners_.swap(spareCorners_);
  hasPath_ = true;
  return true;
}

bool NavMeshAgent::Warp(const Vec3& position) {
  if (!isActiveAndEnabled()) {
    Log::Error("\"Warp\" can only be called on an active agent.");
    return false;
  }
  NavMesh* mesh = Finite(position) ? NavMeshSystem::Get().mesh() : nullptr;
  Vec3 onMesh;
  if (!mesh || !mesh->SamplePosition(position, mesh->settings().sampleRange, onMesh)) {
    Log::Warning("NavMeshAgent on '" + gameObject().name() + "': cannot warp to a point off the navigation mesh.");
    return false;
  }
  transform().setPosition(onMesh);
  ResetPath();
  return true;
}

void NavMeshAgent::Update() {
  velocity_ = Vec3{0.f};
  if (!hasPath_ || isStopped) return;
  const float dt = Time::deltaTime();
  Transform& t = transform();
  Vec3 pos = t.position();
  // Walk no further than the stopping distance short of the end.
  const float toStop = PathLength(pos, corners_) - std::max(stoppingDistance, 0.f);
  if (!(toStop > kArrivalTolerance)) return;
  const float step = std::max(speed, 0.f) * dt;
  // The frame that reaches the stopping point walks all of the way (a tolerance past it), so no
  // rounding residue is left that a later frame would be too short to walk.
  const bool arriving = step >= toStop;
  float budget = arriving ? toStop + kArrivalTolerance : step;
  const Vec3 start = pos;
  while (budget > 1e-6f && !corners_.empty()) {
    const Vec3 target = corners_.front();
    const Vec3 d = target - pos;
    const float len = glm::length(Vec3{d.x, 0.f, d.z});
    if (len <= budget) {
      pos = target;
      budget -= len;
      corners_.erase(corners_.begin());
    } else {
      pos += d * (budget / len);
      budget = 0.f;
    }
  }
  const Vec3 moved = pos - start;
  if (glm::length(moved) <= 0.f) return;
  t.setPosition(pos);
  velocity_ = dt > 0.f ? moved / dt : Vec3{0.f};
  const Vec3 flat{moved.x, 0.f, moved.z};
  if (glm::length(flat) > 1e-6f && angularSpeed > 0.f) {
    const Quat from = t.rotation();
    const Quat to = math::LookRotation(flat);
    const float angle = math::Angle(from * math::Forward, flat);
    const float turn = angularSpeed * dt;
    t.setRotation(angle <= turn ? to : glm::slerp(from, to, turn / angle));
  }
}

}  // namespace engine

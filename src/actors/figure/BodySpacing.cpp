#include "actors/figure/BodySpacing.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/object/GameObject.h"
#include "platform/physics/CharacterController.h"

namespace {

// Progress that counts as getting on: a walker pushed for a while that got this much nearer its
// destination is walking alongside someone, not stuck behind them.
constexpr float kProgress = 1.f;
// How far off the navigation mesh a pushed walker may be looked for (it is pushed a few cm a frame).
constexpr float kMeshSearch = 1.f;
// An overlap this small is left alone (it is not seen, and looking for the ground costs).
constexpr float kHair = 1e-3f;

engine::Vec3 Flat(const engine::Vec3& v) { return {v.x, 0.f, v.z}; }

}  // namespace

BodySpacing::Bodies& BodySpacing::Bodies::Get() { return engine::World::Current().GetSystem<Bodies>(); }

void BodySpacing::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_radius", m_radius);
  engine::Field(v, "m_yields", m_yields);
  engine::Field(v, "m_giveWayAfter", m_giveWayAfter);
}

void BodySpacing::OnEnable() {
  std::vector<BodySpacing*>& list = Bodies::Get().list;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void BodySpacing::OnDisable() {
  std::vector<BodySpacing*>& list = Bodies::Get().list;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  m_crowded = m_givingWay = false;
  m_blockedFor = 0.f;
}

void BodySpacing::Start() {
  m_controller = gameObject().GetComponent<engine::CharacterController>();
  m_agent = gameObject().GetComponent<engine::NavMeshAgent>();
}

engine::Vec3 BodySpacing::PushOut(bool& touching, BodySpacing*& stands) const {
  touching = false;
  stands = nullptr;
  int standing = 0;
  engine::Vec3 push{0.f};
  const engine::Vec3 at = transform().position();
  const std::vector<BodySpacing*>& list = Bodies::Get().list;
  for (std::size_t i = 0; i < list.size(); ++i) {
    BodySpacing* other = list[i];
    if (other == this || other->m_givingWay) continue;
    const engine::Vec3 away = Flat(at - other->transform().position());
    const float reach = m_radius + other->m_radius;
    const float distanceSq = glm::dot(away, away);
    if (!(distanceSq < reach * reach)) continue;
    touching = true;
    // The one that yields makes all the way; it alone moves for the pair.
    float share = 0.5f;
    if (m_yields != other->m_yields) {
      if (!m_yields) continue;
      share = 1.f;
      stands = other;
      ++standing;
    }
    const float distance = std::sqrt(distanceSq);
    // Two bodies on one spot part along x, the one that came first to the left.
    engine::Vec3 normal = away / distance;
    if (!(distance > 1e-4f)) {
      const auto mine = std::find(list.begin(), list.end(), this);
      normal = engine::Vec3(mine < list.begin() + static_cast<std::ptrdiff_t>(i) ? -1.f : 1.f, 0.f, 0.f);
    }
    push += normal * ((reach - distance) * share);
  }
  // Pressed between several that stand, it cannot tell whom to push back.
  if (standing != 1) stands = nullptr;
  return push;
}

float BodySpacing::RemainingPath() const {
  const engine::NavMeshAgent* agent = m_agent.get();
  return agent && agent->isActiveAndEnabled() && agent->hasPath() ? agent->remainingDistance() : 0.f;
}

bool BodySpacing::Overlaps(const engine::Vec3& at, const BodySpacing& other, float& overlap) const {
  const engine::Vec3 away = Flat(at - other.transform().position());
  overlap = m_radius + other.m_radius - glm::length(away);
  return overlap > 1e-4f;
}

engine::Vec3 BodySpacing::OnWalkableGround(const engine::Vec3& to) const {
  engine::NavMesh* mesh = engine::NavMeshSystem::Get().mesh();
  engine::Vec3 onMesh;
  if (!mesh) return to;
  if (!mesh->SamplePosition(to, kMeshSearch, onMesh)) return transform().position();
  return {onMesh.x, transform().position().y, onMesh.z};
}

void BodySpacing::MoveBy(const engine::Vec3& push, const BodySpacing* stands) {
  engine::Transform& self = transform();
  const engine::Vec3 at = self.position();
  if (engine::CharacterController* controller = m_controller.get(); controller && controller->enabled()) {
    controller->Move(push);
    return;
  }
  engine::NavMeshAgent* agent = m_agent.get();
  const float pushLength = glm::length(push);
  engine::Vec3 to = at + push;
  if (agent && agent->isActiveAndEnabled() && agent->hasPath() && !agent->pathCorners().empty() && pushLength > 0.f) {
    // Walking into the other: step round its side, the side the path leans to (right when straight on).
    const engine::Vec3 ahead = Flat(agent->pathCorners().front() - at);
    if (glm::dot(ahead, push) < 0.f) {
      const engine::Vec3 normal = push / pushLength;
      engine::Vec3 side{normal.z, 0.f, -normal.x};
      if (glm::dot(side, ahead) < 0.f) side = -side;
      const engine::Vec3 round = OnWalkableGround(to + side * pushLength);
      float overlap = 0.f;
      // No room at the side (the edge of the ground): straight back instead.
      if (!stands || !Overlaps(round, *stands, overlap)) {
        self.setPosition(round);
        return;
      }
    }
  }
  // Pushed bodies stay where walkers may stand.
  self.setPosition(OnWalkableGround(to));
}

void BodySpacing::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  if (!(dt > 0.f)) return;
  bool touching = false;
  BodySpacing* stands = nullptr;
  const engine::Vec3 push = PushOut(touching, stands);
  const float remaining = RemainingPath();
  if (m_givingWay) {
    // Passing through until clear of everyone, or there: standing, it is solid again.
    if (!touching || remaining == 0.f) m_givingWay = false;
    m_crowded = false;
    if (m_givingWay) return;
  }
  m_crowded = touching;
  // Held up counts only while walking: a worker standing at its work beside another is not stuck.
  if (!touching || remaining == 0.f) {
    m_blockedFor = 0.f;
  } else {
    if (m_blockedFor == 0.f || m_blockedFrom - remaining >= kProgress) {
      // Getting on (walking alongside someone): not stuck.
      m_blockedFrom = remaining;
      m_blockedFor = 0.f;
    }
    m_blockedFor += dt;
    if (m_blockedFor >= m_giveWayAfter) {
      m_givingWay = true;
      m_blockedFor = 0.f;
      m_crowded = false;
      return;
    }
  }
  if (!touching) return;
  // Touching only bodies that make way for it (they move), or by a hair: nothing to do.
  if (!(glm::length(push) > kHair)) return;
  MoveBy(push, stands);
  // Standing, held by the edge of the ground: it pushes back the one who walked into it by what
  // is left. (Walking into him, it is the one held up: in time it gives way.)
  float overlap = 0.f;
  if (stands && RemainingPath() == 0.f && Overlaps(transform().position(), *stands, overlap)) {
    engine::Vec3 back = Flat(stands->transform().position() - transform().position());
    const float length = glm::length(back);
    if (length > 1e-4f) stands->MoveBy(back * (overlap / length), nullptr);
  }
}

#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {

// Pushes are small, so what each body may touch is found once, with a margin, for all iterations.
constexpr float kCandidateMargin = 0.5f;
// Search boxes are a hair wider than the tests they serve, so rounding never drops a candidate.
constexpr float kSearchSlack = 1e-3f;
// What a mover finds in the static trees is kept for a box this much larger, for the next steps.
constexpr float kNearSlack = 0.3f;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float InverseMass(const Rigidbody& b) { return 1.f / std::max(b.mass, 1e-6f); }
Aabb Grown(const Aabb& b, float by) { return {b.min - Vec3{by}, b.max + Vec3{by}}; }
Aabb Union(const Aabb& a, const Aabb& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }
bool IsZero(const Vec3& v) { return v.x == 0.f && v.y == 0.f && v.z == 0.f; }

// A resting step still moves a body by float noise: the gravity dip and the push back differ in the
// last bits, more so far from the origin.
bool StayedPut(const Vec3& from, const Vec3& to) {
  const Vec3 far = glm::abs(to);
  const float noise = 1e-5f + 1e-6f * std::max(far.x, std::max(far.y, far.z));
  return Finite(to) && glm::length(to - from) <= noise;
}

}  // namespace

PhysicsSystem::PhysicsSystem() : sleepers_(0.f, 16.f) {}

PhysicsSystem& PhysicsSystem::Get() { return World::Current().GetSystem<PhysicsSystem>(); }

PhysicsSystem* PhysicsSystem::Find() {
  return World::HasCurrent() ? World::Current().FindSystem<PhysicsSystem>() : nullptr;
}

// ---- layers ----

void PhysicsSystem::SetIgnoreLayers(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  const auto before = ignore_;
  if (ignore) {
    ignore_[a] |= 1u << b;
    ignore_[b] |= 1u << a;
  } else {
    ignore_[a] &= ~(1u << b);
    ignore_[b] &= ~(1u << a);
  }
  if (ignore_ != before) ++layerMatrixVersion_;
}

bool PhysicsSystem::IgnoresLayers(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (ignore_[a] >> b) & 1u;
}

bool PhysicsSystem::LayerInMask(int layer, int mask) {
  if (mask == -1) return true;
  if (layer < 0 || layer >= 32) return false;
  return (static_cast<std::uint32_t>(mask) >> layer) & 1u;
}

// ---- registration ----

void PhysicsSystem::Add(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  colliders_.push_back(&c);
  c.proxy_ = broad_.Add(c);
  // A character carries the colliders below it: they take it as their owner.
  if (broad_[c.proxy_].isCharacter) broad_.MarkSubtree(c.transform(), true);
}

void PhysicsSystem::Remove(Collider& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  std::erase(colliders_, &c);
  const Id id = c.proxy_;
  // A body that lost a part looks at its contacts again.
  if (Rigidbody* body = broad_[id].body) Wake(*body);
  if (broad_[id].isCharacter) broad_.ForgetCharacter(&c);
  broad_.Remove(id, false);
  // Switched off from an OnCollisionEnter: the triggers of this step must not see it, nor touch it once freed.
  const std::uint64_t key = c.instanceId();
  auto involves = [key](const auto& x) { return x.key.first == key || x.key.second == key; };
  std::erase_if(contacts_, involves);
  // Inside a notification the exit waits until both sides have heard the current one.
  if (delivering_ > 0) {
    for (const Pair& p : triggers_)
      if (involves(p) && p.entered) pendingExits_.push_back(p);
    std::erase_if(triggers_, involves);
    return;
  }
  if (removeDepth_ == removedExits_.size()) removedExits_.emplace_back();
  std::vector<Pair>& ended = removedExits_[removeDepth_];
  ended.clear();
  for (const Pair& p : triggers_)
    if (involves(p) && p.entered) ended.push_back(p);
  std::erase_if(triggers_, involves);
  ++removeDepth_;
  DeliverExits(ended);
  --removeDepth_;
  ended.clear();
}

void PhysicsSystem::Forget(Collider& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  std::erase(colliders_, &c);
  if (Rigidbody* body = broad_[c.proxy_].body) Wake(*body);
  if (broad_[c.proxy_].isCharacter) broad_.ForgetCharacter(&c);
  broad_.Remove(c.proxy_, true);
  const std::uint64_t key = c.instanceId();
  auto involves = [key](const auto& x) { return x.key.first == key || x.key.second == key; };
  std::erase_if(contacts_, involves);
  std::erase_if(triggers_, involves);
  std::erase_if(pendingExits_, involves);
}

void PhysicsSystem::ColliderChanged(Collider& c) {
  if (c.registered_) broad_.MarkDirty(c.proxy_, false, true);
}

void PhysicsSystem::DeliverExits(const std::vector<Pair>& ended) {
  for (const Pair& pair : ended) {
    if (Collider* a = pair.a.get(); a && pair.b) Deliver(Kind::Exit, *a, pair.b);
    if (Collider* b = pair.b.get(); b && pair.a) Deliver(Kind::Exit, *b, pair.a);
  }
}

void PhysicsSystem::Add(Rigidbody& b) {
  if (b.registered_) return;
  b.registered_ = true;
  b.asleep_ = false;
  b.parts_.clear();
  bodies_.push_back(&b);
  // Its colliders, and those below without a body of their own, take it as their owner.
  broad_.MarkSubtree(b.transform(), true);
}

void PhysicsSystem::Remove(Rigidbody& b) {
  if (!b.registered_) return;
  b.registered_ = false;
  std::erase(bodies_, &b);
  Wake(b);
  for (const Id id : b.parts_) {
    broad_[id].body = nullptr;
    broad_.MarkDirty(id, true, false);
  }
  b.parts_.clear();
  for (Touch& t : contacts_)
    if (t.body == &b) t.body = nullptr;
}

void PhysicsSystem::OnSceneUnloading(Scene& scene) {
  auto inScene = [&scene](const Ref<Collider>& c) { return !c || c->gameObject().scene() == &scene; };
  std::erase_if(triggers_, [&](const Pair& p) { return inScene(p.a) || inScene(p.b); });
  std::erase_if(contacts_, [&](const Touch& t) { return inScene(t.a) || inScene(t.b); });
}

PhysicsSystem::Key PhysicsSystem::KeyOf(const Collider& a, const Collider& b) {
  const auto x = a.instanceId(), y = b.instanceId();
  return x < y ? Key{x, y} : Key{y, x};
}

// ---- queries ----

bool PhysicsSystem::CurrentShape(Collider& c, WorldShape& out) {
  if (c.registered_)
    if (const WorldShape* known = broad_.KnownShape(c.proxy_)) {
      out = *known;
      return true;
    }
  out = c.ComputeWorldShape();
  return out.IsFinite();
}

const std::vector<WorldShape>& PhysicsSystem::CharacterObstacles(CharacterController& cc, const Aabb& sweep) {
  broad_.PrepareQueries();
  const Transform& self = cc.transform();
  const int layer = cc.gameObject().layer();
  // Trigger volumes never block, unless one was just made solid and is still filed as a trigger.
  const unsigned trees = broad_.settingsPending() ? BroadPhase::kAllTrees : BroadPhase::kSolids;
  broad_.GatherNear(cc.proxy_, BroadPhase::kForObstacles, Grown(sweep, contactSkin + kSearchSlack), kNearSlack,
                    BroadPhase::View::Now, trees, queryIds_, [&](Id id, const WorldShape& s) {
                      const BroadPhase::Entry& e = broad_[id];
                      Collider& c = *e.collider;
                      if (&c == &cc || (c.isTrigger && !e.isCharacter)) return false;
                      if (c.transform().IsChildOf(self) || !LayersMeet(c.gameObject().layer(), layer)) return false;
                      if (Rigidbody* body = BodyOf(c); body && !body->isKinematic) return false;
                      return s.bounds.Overlaps(sweep, contactSkin);
                    });
  obstacles_.clear();
  for (const Id id : queryIds_) obstacles_.push_back(*broad_.ShapeIn(BroadPhase::View::Now, id));
  return obstacles_;
}

// ---- the step ----

void PhysicsSystem::OnFixedStep(float dt) {
  if (layerMatrixVersion_ != layerMatrixSeen_) {
    layerMatrixSeen_ = layerMatrixVersion_;
    broad_.ChangeAll();
    WakeAll();
  }
  if (sleeping_ > 0 && (gravity != restGravity_ || contactSkin != restSkin_ || friction != restFriction_)) WakeAll();
  broad_.RefitDirty();
  WakeDisturbed(dt);
  Integrate(dt);
  broad_.RefitDirty();  // colliders carried along by a body without being its own
  RefitBodies();
  ResolveContacts();
  FallAsleep();
  // The shapes of pushed bodies were moved with them, so triggers see where everything is now.
  DeliverCollisions();
  UpdateTriggers();
  broad_.ClearChanged();
}

void PhysicsSystem::WakeAll() {
  for (Rigidbody* body : bodies_) Wake(*body);
}

void PhysicsSystem::Wake(Rigidbody& body) {
  if (!body.asleep_) return;
  body.asleep_ = false;
  --sleeping_;
  for (const int leaf : body.restLeaves_) sleepers_.Remove(leaf);
  body.restLeaves_.clear();
  wakeQueue_.push_back(&body);
}

void PhysicsSystem::WakeNear(const Aabb& box) {
  if (sleeping_ == 0) return;
  wakeFound_.clear();
  sleepers_.Query(Grown(box, kCandidateMargin + contactSkin + kSearchSlack), [&](std::uint32_t id) {
    if (Rigidbody* body = broad_[id].body; body && body->asleep_) wakeFound_.push_back(body);
  });
  for (Rigidbody* body : wakeFound_) Wake(*body);
}

// Wakes the resting bodies whose step would do something: their own state changed, something
// changed near them, or a moving body may reach them in this step (and so on, for what they reach).
void PhysicsSystem::WakeDisturbed(float dt) {
  std::vector<Aabb>& removed = broad_.removedBoxes();
  wakeQueue_.clear();
  for (Rigidbody* body : bodies_) {
    if (body->asleep_ && (body->isKinematic || body->partsChanged_ || !IsZero(body->velocity) ||
                          body->useGravity != body->sleptWithGravity_))
      Wake(*body);
    body->partsChanged_ = false;
  }
  if (sleeping_ == 0) {
    removed.clear();
    return;
  }
  for (const Aabb& box : removed) WakeNear(box);
  removed.clear();
  for (const Id id : broad_.changed()) {
    const BroadPhase::Entry& e = broad_[id];
    if (e.body && e.body->asleep_) Wake(*e.body);
    // Where it was too: what rested on it may have lost its support.
    WakeNear(e.finite ? Union(e.before, e.shape.bounds) : e.before);
  }
  for (Rigidbody* body : bodies_)
    if (!body->asleep_ && !body->isKinematic) wakeQueue_.push_back(body);
  for (std::size_t i = 0; i < wakeQueue_.size() && sleeping_ > 0; ++i) {
    Rigidbody& body = *wakeQueue_[i];
    const Vec3 v = body.velocity + (body.useGravity ? gravity * dt : Vec3{0.f});
    const Vec3 travel = Finite(v) ? v * dt : Vec3{0.f};
    bool any = false;
    Aabb reach;
    for (const Id id : body.parts_)
      if (const WorldShape* s = broad_.ShapeIn(BroadPhase::View::Step, id)) {
        reach = any ? Union(reach, s->bounds) : s->bounds;
        any = true;
      }
    if (any) WakeNear(Union(reach, {reach.min + travel, reach.max + travel}));
  }
  wakeQueue_.clear();
}

void PhysicsSystem::Integrate(float dt) {
  for (Rigidbody* body : bodies_) {
    body->stepped_ = false;
    if (body->isKinematic || body->asleep_ || !body->gameObject().activeInHierarchy()) continue;
    Transform& t = body->transform();
    body->stepped_ = true;
    body->stepStartVelocity_ = body->velocity;
    body->stepStartPosition_ = t.position();
    Vec3 v = body->velocity;
    if (body->useGravity) v += gravity * dt;
    if (body->drag > 0.f) v *= 1.f / (1.f + body->drag * dt);
    const Vec3 p = t.position() + v * dt;
    if (!Finite(v) || !Finite(p)) {
      if (!body->warnedNonFinite_) {
        body->warnedNonFinite_ = true;
        Log::Warning("Rigidbody on '" + body->gameObject().name() +
                     "' has a non-finite velocity or position; it is stopped.");
      }
      body->velocity = Vec3{0.f};
      continue;
    }
    body->velocity = v;
    const Vec3 delta = Sweep(*body, v * dt);
    broad_.SetMuted(true);
    t.setPosition(t.position() + delta);
    broad_.SetMuted(false);
    // Its own colliders are refit below; others it carries (a child with a body of its own) are told.
    if (t.watchesBelow() > static_cast<int>(body->parts_.size())) broad_.MarkSubtree(t, false);
  }
}

Vec3 PhysicsSystem::Sweep(Rigidbody& body, const Vec3& delta) {
  auto thickness = [](const WorldShape& s) {
    return s.kind == WorldShape::Kind::Box ? std::min(s.halfExtents.x, std::min(s.halfExtents.y, s.halfExtents.z))
                                           : s.radius;
  };
  // How thin the body is does not depend on where it is: the shapes of its last refit tell, and a
  // slow body needs nothing more.
  const float length = glm::length(delta);
  float thinnest = std::numeric_limits<float>::infinity();
  for (const Id id : body.parts_)
    if (const BroadPhase::Entry& e = broad_[id]; e.solid && e.finite) thinnest = std::min(thinnest, thickness(e.shape));
  if (length <= thinnest) return delta;
  own_.clear();
  Id first = BroadPhase::kNoId;
  for (const Id id : body.parts_) {
    const BroadPhase::Entry& e = broad_[id];
    WorldShape s;
    if (e.solid && ShapeOf(*e.collider, s)) {
      own_.push_back({s, e.layer});
      if (first == BroadPhase::kNoId) first = id;
    }
  }
  if (own_.empty()) return delta;

  // Only what is clear of the body now can be skipped; what it already touches is the contact step's.
  Aabb swept = own_.front().shape.bounds;
  for (const Part& p : own_) {
    swept.min = glm::min(swept.min, glm::min(p.shape.bounds.min, p.shape.bounds.min + delta));
    swept.max = glm::max(swept.max, glm::max(p.shape.bounds.max, p.shape.bounds.max + delta));
  }
  watch_.clear();
  broad_.GatherNear(
      first, BroadPhase::kForSweep, Grown(swept, contactSkin + kSearchSlack), kNearSlack, BroadPhase::View::Step,
      BroadPhase::kSolids, candidates_, [&](Id id, const WorldShape& s) {
        const BroadPhase::Entry& e = broad_[id];
        if (!e.solid || e.collider->transform().IsChildOf(body.transform())) return false;
        if (!s.bounds.Overlaps(swept, contactSkin)) return false;
        if (e.body && !e.body->isKinematic) return false;  // it moves too
        for (std::size_t k = 0; k < own_.size(); ++k)
          if (LayersMeet(own_[k].layer, e.layer) && ComputeContact(own_[k].shape, s).depth <= -contactSkin)
            watch_.emplace_back(k, s);
        return false;
      });
  if (watch_.empty()) return delta;

  const int pieces = std::clamp(static_cast<int>(std::ceil(length / std::max(thinnest, 1e-3f))), 1, 64);
  for (int k = 1; k <= pieces; ++k) {
    const Vec3 offset = delta * (static_cast<float>(k) / static_cast<float>(pieces));
    for (const auto& [part, obstacle] : watch_) {
      WorldShape moved = own_[part].shape;
      moved.center += offset;
      moved.a += offset;
      moved.b += offset;
      moved.bounds.min += offset;
      moved.bounds.max += offset;
      if (moved.bounds.Overlaps(obstacle.bounds, contactSkin) && ComputeContact(moved, obstacle).depth > -contactSkin)
        return offset;
    }
  }
  return delta;
}

void PhysicsSystem::MoveBody(Rigidbody& body, const Vec3& delta) {
  Transform& t = body.transform();
  broad_.SetMuted(true);
  t.setPosition(t.position() + delta);
  broad_.SetMuted(false);
  for (const Id id : body.parts_) broad_.Translate(id, delta);
  if (t.watchesBelow() > static_cast<int>(body.parts_.size())) broad_.MarkSubtree(t, false);
}

void PhysicsSystem::RefitBodies() {
  for (Rigidbody* body : bodies_)
    if (body->stepped_)
      for (const Id id : body->parts_) broad_.Refit(id);
}

void PhysicsSystem::ResolveContacts() {
  selves_.clear();
  for (Rigidbody* body : bodies_)
    if (body->stepped_)
      for (const Id id : body->parts_)
        if (broad_[id].solid && broad_.ShapeIn(BroadPhase::View::Step, id)) selves_.push_back(id);
  std::sort(selves_.begin(), selves_.end(), [this](Id x, Id y) { return broad_[x].order < broad_[y].order; });

  candidates_.clear();
  candidateRanges_.clear();
  for (const Id i : selves_) {
    const BroadPhase::Entry& self = broad_[i];
    broad_.GatherNear(
        i, BroadPhase::kForContacts, Grown(self.shape.bounds, kCandidateMargin + kSearchSlack), kNearSlack,
        BroadPhase::View::Step, BroadPhase::kSolids, queryIds_, [&](Id j, const WorldShape& s) {
          const BroadPhase::Entry& other = broad_[j];
          return j != i && other.solid && other.owner != self.owner && LayersMeet(self.layer, other.layer) &&
                 self.shape.bounds.Overlaps(s.bounds, kCandidateMargin);
        });
    const std::size_t first = candidates_.size();
    for (const Id j : queryIds_) {
      // A resting body this close was woken before the bodies moved; this one slipped through.
      if (Rigidbody* other = broad_[j].body; other && other->asleep_) Wake(*other);
      candidates_.push_back(j);
    }
    candidateRanges_.emplace_back(first, candidates_.size());
  }
  wakeQueue_.clear();

  touching_.clear();
  touched_.assign(candidates_.size(), 0);
  for (int iteration = 0; iteration < 3; ++iteration) {
    for (std::size_t s = 0; s < selves_.size(); ++s) {
      const auto [first, last] = candidateRanges_[s];
      for (std::size_t k = first; k < last; ++k) {
        const BroadPhase::Entry& self = broad_[selves_[s]];
        const BroadPhase::Entry& other = broad_[candidates_[k]];
        if (!self.shape.bounds.Overlaps(other.shape.bounds, contactSkin)) continue;
        const ShapeContact c = ComputeContact(self.shape, other.shape);
        if (c.depth <= -contactSkin) continue;
        Rigidbody* body = self.body;
        Rigidbody* otherBody = other.body && !other.body->isKinematic ? other.body : nullptr;
        // The first sighting of a contact is the one reported.
        if (!touched_[k]) {
          touched_[k] = true;
          touching_.push_back(Touch{KeyOf(*self.collider, *other.collider), self.collider, other.collider, c.point,
                                    c.normal, body->velocity, other.body ? other.body->velocity : Vec3{0.f}, body});
        }
        if (c.depth <= 0.f) continue;
        const Vec3 n = c.normal;
        if (otherBody) {
          const float wA = InverseMass(*body), wB = InverseMass(*otherBody);
          const float share = wA / (wA + wB);
          MoveBody(*body, n * (c.depth * share));
          MoveBody(*otherBody, -n * (c.depth * (1.f - share)));
          const float vn = glm::dot(body->velocity - otherBody->velocity, n);
          if (vn < 0.f) {
            const float j = -vn / (wA + wB);
            body->velocity += n * (j * wA);
            otherBody->velocity -= n * (j * wB);
          }
        } else {
          MoveBody(*body, n * c.depth);
          Vec3 v = body->velocity;
          const float vn = glm::dot(v, n);
          if (vn < 0.f) {
            v -= n * vn;
            // Coulomb-like braking: the harder the hit, the more sliding is lost.
            const Vec3 tangent = v - n * glm::dot(v, n);
            const float speed = glm::length(tangent);
            const float drop = friction * -vn;
            v -= speed <= drop ? tangent : tangent / speed * drop;
          }
          body->velocity = v;
        }
      }
    }
  }
}

void PhysicsSystem::FallAsleep() {
  for (Rigidbody* body : bodies_) {
    if (!body->stepped_ || !IsZero(body->velocity) || !IsZero(body->stepStartVelocity_)) continue;
    if (!StayedPut(body->stepStartPosition_, body->transform().position())) continue;
    body->asleep_ = true;
    body->sleptWithGravity_ = body->useGravity;
    ++sleeping_;
    for (const Id id : body->parts_)
      if (const WorldShape* s = broad_.ShapeIn(BroadPhase::View::Step, id))
        body->restLeaves_.push_back(sleepers_.Insert(s->bounds, id));
    restGravity_ = gravity;
    restSkin_ = contactSkin;
    restFriction_ = friction;
  }
}

void PhysicsSystem::DeliverCollisions() {
  // A resting body keeps the contacts it rested with.
  for (const Touch& t : contacts_)
    if (t.body && t.body->asleep_ && !t.body->stepped_) touching_.push_back(t);
  for (std::size_t i = 0; i < touching_.size(); ++i) touching_[i].seq = static_cast<std::uint32_t>(i);
  auto byKey = [](const Touch& x, const Touch& y) { return x.key < y.key; };
  std::sort(touching_.begin(), touching_.end(),
            [](const Touch& x, const Touch& y) { return x.key < y.key || (x.key == y.key && x.seq < y.seq); });
  touching_.erase(
      std::unique(touching_.begin(), touching_.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
      touching_.end());
  began_.clear();
  for (const Touch& t : touching_)
    if (!std::binary_search(contacts_.begin(), contacts_.end(), t, byKey)) began_.push_back(t);
  contacts_.swap(touching_);
  touching_.clear();
  for (const Touch& t : began_) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? t.a.get() : t.b.get();
      Collider* other = side == 0 ? t.b.get() : t.a.get();
      if (!self || !other) continue;
      Collision collision;
      collision.collider = other;
      collision.rigidbody = BodyOf(*other);
      collision.point = t.point;
      collision.normal = side == 0 ? t.normalTowardsA : -t.normalTowardsA;
      collision.relativeVelocity = side == 0 ? t.velocityB - t.velocityA : t.velocityA - t.velocityB;
      // A listener may destroy the other side: the next ones then have nothing to hear about.
      const Ref<Collider> otherAlive(other);
      std::vector<Ref<Component>>& listeners = Listeners(*self);
      for (auto& ref : listeners)
        if (Component* comp = ref.get(); comp && comp->isActiveAndEnabled() && otherAlive)
          World::Guarded("OnCollisionEnter", [&] { comp->OnCollisionEnter(collision); });
      --listenerDepth_;
    }
  }
  began_.clear();
}

PhysicsSystem::Pair* PhysicsSystem::FindPair(const Key& key) {
  auto it =
      std::lower_bound(triggers_.begin(), triggers_.end(), key, [](const Pair& p, const Key& k) { return p.key < k; });
  return it != triggers_.end() && it->key == key ? &*it : nullptr;
}

bool PhysicsSystem::MeetsFew(int layer) const {
  if (layer < 0 || layer >= BroadPhase::kLayers || !broad_.EveryLayerListed()) return false;
  std::size_t met = 0;
  for (int other = 0; other < BroadPhase::kLayers; ++other)
    if (LayersMeet(layer, other) && (met += broad_.OnLayer(other).size()) > kFewColliders) return false;
  return true;
}

void PhysicsSystem::UpdateTriggers() {
  // Nothing changes layers during the pass: each layer's answer is worked out once, when first asked.
  std::array<std::int8_t, BroadPhase::kLayers> meetsFew;
  meetsFew.fill(-1);
  auto few = [&](int layer) {
    if (layer < 0 || layer >= BroadPhase::kLayers) return false;
    std::int8_t& known = meetsFew[static_cast<std::size_t>(layer)];
    if (known < 0) known = MeetsFew(layer) ? 1 : 0;
    return known == 1;
  };
  // The layers each layer meets, as tree bits: a moving collider's search passes by the branches of
  // the others (a thrown coin's box and the pick-up volumes of the heap it falls on).
  std::array<std::uint32_t, BroadPhase::kLayers> meets;
  std::array<bool, BroadPhase::kLayers> meetsKnown;
  meetsKnown.fill(false);
  auto meetBits = [&](int layer) {
    // A collider off the listed layers is on every tree bit: no search may pass it by.
    if (layer < 0 || layer >= BroadPhase::kLayers || !broad_.EveryLayerListed()) return AabbTree::kAllLayers;
    const auto at = static_cast<std::size_t>(layer);
    if (!meetsKnown[at]) {
      meets[at] = 0;
      for (int other = 0; other < BroadPhase::kLayers; ++other)
        if (LayersMeet(layer, other)) meets[at] |= 1u << other;
      meetsKnown[at] = true;
    }
    return meets[at];
  };
  previous_.clear();
  previous_.swap(triggers_);
  // Pairs of colliders that did not change keep their state; the changed ones are looked at again.
  for (const Id ia : broad_.changed()) {
    const BroadPhase::Entry& A = broad_[ia];
    if (!broad_.ShapeIn(BroadPhase::View::Step, ia)) continue;
    // Two solids never make a trigger contact: a solid looks at trigger volumes only.
    const unsigned trees = A.solid ? BroadPhase::kTriggers : BroadPhase::kAllTrees;
    auto accept = [&](Id ib, const WorldShape& s) {
      const BroadPhase::Entry& B = broad_[ib];
      if (ib == ia || (B.changed && B.order < A.order)) return false;  // a pair of two changed ones is seen once
      if ((A.solid && B.solid) || A.owner == B.owner || (!A.moving && !B.moving)) return false;
      if (!LayersMeet(A.layer, B.layer) || !A.shape.bounds.Overlaps(s.bounds)) return false;
      // Along x first, as a sweep over x would meet them.
      const bool aFirst =
          A.shape.bounds.min.x < s.bounds.min.x || (A.shape.bounds.min.x == s.bounds.min.x && A.order < B.order);
      return (aFirst ? ComputeContact(A.shape, s) : ComputeContact(s, A.shape)).depth >= 0.f;
    };
    if (few(A.layer)) {
      // A layer that meets a handful of colliders (a coin's pick-up volume meets the farmer's alone):
      // looking at each of them beats walking a tree full of the coins around it. The pairs are the
      // same; their order does not matter, they are sorted by key below.
      queryIds_.clear();
      for (int layer = 0; layer < BroadPhase::kLayers; ++layer) {
        if (!LayersMeet(A.layer, layer)) continue;
        for (const Id ib : broad_.OnLayer(layer)) {
          if (!broad_.InTrees(ib, trees)) continue;
          const WorldShape* s = broad_.ShapeIn(BroadPhase::View::Step, ib);
          if (s && accept(ib, *s)) queryIds_.push_back(ib);
        }
      }
    } else if (A.moving) {
      broad_.GatherNear(ia, BroadPhase::kForTriggers, A.shape.bounds, kNearSlack, BroadPhase::View::Step, trees,
                        queryIds_, accept, false, meetBits(A.layer));
    } else {
      broad_.Gather(A.shape.bounds, BroadPhase::View::Step, trees, queryIds_, accept, false);
    }
    for (const Id ib : queryIds_) {
      const bool aLower = A.collider->instanceId() < broad_[ib].collider->instanceId();
      found_.push_back({KeyOf(*A.collider, *broad_[ib].collider), aLower ? ia : ib, aLower ? ib : ia});
    }
  }
  // The pairs of this step in key order: those found again keep their references, those of two
  // unchanged colliders are carried over, the others are new.
  std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
  std::size_t i = 0, j = 0;
  while (i < previous_.size() || j < found_.size()) {
    if (j == found_.size() || (i < previous_.size() && previous_[i].key < found_[j].key)) {
      Pair& p = previous_[i++];
      if (!broad_[p.ia].changed && !broad_[p.ib].changed)
        triggers_.push_back(Pair{p.key, std::move(p.a), std::move(p.b), p.ia, p.ib, false});
    } else if (i == previous_.size() || found_[j].key < previous_[i].key) {
      const Found& f = found_[j++];
      triggers_.push_back(Pair{f.key, broad_[f.ia].collider, broad_[f.ib].collider, f.ia, f.ib, false});
    } else {
      Pair& p = previous_[i++];
      const Found& f = found_[j++];
      triggers_.push_back(Pair{f.key, std::move(p.a), std::move(p.b), f.ia, f.ib, false});
    }
  }
  found_.clear();

  // Exits in the order of the old pairs, then enters, then stays in the order of the new ones.
  events_.clear();
  for (std::size_t i = 0, j = 0; i < previous_.size(); ++i) {
    while (j < triggers_.size() && triggers_[j].key < previous_[i].key) ++j;
    if (j == triggers_.size() || triggers_[j].key != previous_[i].key)
      events_.push_back({Kind::Exit, previous_[i].key, i});
  }
  for (std::size_t i = 0, j = 0; i < triggers_.size(); ++i) {
    while (j < previous_.size() && previous_[j].key < triggers_[i].key) ++j;
    const bool ongoing = j < previous_.size() && previous_[j].key == triggers_[i].key;
    triggers_[i].entered = ongoing;
    triggers_[i].stays = ongoing;
    if (!ongoing) events_.push_back({Kind::Enter, triggers_[i].key, i});
  }
  for (const Event& e : events_) {
    Ref<Collider> a, b;
    if (e.kind == Kind::Exit) {
      a = previous_[e.previous].a;
      b = previous_[e.previous].b;
    } else {
      // A handler may have ended this contact already (disabled a collider): it had its exit then.
      Pair* pair = FindPair(e.key);
      if (!pair) continue;
      if (e.kind == Kind::Enter) pair->entered = true;
      a = pair->a;
      b = pair->b;
    }
    DeliverBoth(e.kind, a, b);
  }
  events_.clear();
  DeliverStays();
  previous_.clear();
}

void PhysicsSystem::DeliverBoth(Kind kind, const Ref<Collider>& a, const Ref<Collider>& b) {
  ++delivering_;
  if (Collider* x = a.get(); x && b) Deliver(kind, *x, b);
  if (Collider* y = b.get(); y && a) Deliver(kind, *y, a);
  --delivering_;
  // Exits that handlers caused while others were being told go out once the telling is over.
  if (delivering_ == 0 && !pendingExits_.empty()) {
    ended_.swap(pendingExits_);
    pendingExits_.clear();
    DeliverExits(ended_);
    ended_.clear();
  }
}

bool PhysicsSystem::HasStayListener(const Collider& c) const {
  auto wants = [](const GameObject& go) {
    for (const auto& comp : go.components())
      if (!comp->lacksTriggerStay_ && comp.get() != &go.transform()) return true;
    return false;
  };
  if (wants(c.gameObject())) return true;
  const Rigidbody* body = BodyOf(c);
  return body && &body->gameObject() != &c.gameObject() && wants(body->gameObject());
}

void PhysicsSystem::DeliverStays() {
  // Handlers can only end pairs (never start one) while the step delivers: when the list shrank,
  // the next pair is the first one after the key just delivered.
  for (std::size_t i = 0; i < triggers_.size();) {
    const Pair& p = triggers_[i];
    Collider* x = p.a.get();
    Collider* y = p.b.get();
    if (!p.stays || !x || !y || (!HasStayListener(*x) && !HasStayListener(*y))) {
      ++i;
      continue;
    }
    const Key key = p.key;
    const std::size_t count = triggers_.size();
    const Ref<Collider> a = p.a, b = p.b;
    DeliverBoth(Kind::Stay, a, b);
    if (triggers_.size() == count) {
      ++i;
    } else {
      i = static_cast<std::size_t>(std::upper_bound(triggers_.begin(), triggers_.end(), key,
                                                    [](const Key& k, const Pair& q) { return k < q.key; }) -
                                   triggers_.begin());
    }
  }
}

std::vector<Ref<Component>>& PhysicsSystem::Listeners(Collider& c) {
  if (listenerDepth_ == listeners_.size()) listeners_.emplace_back();
  std::vector<Ref<Component>>& out = listeners_[listenerDepth_++];
  out.clear();
  // The transform hears nothing; the rest are kept as references, since a handler may destroy any.
  auto add = [&](const GameObject& go) {
    for (const auto& comp : go.components())
      if (comp.get() != &go.transform()) out.emplace_back(comp.get());
  };
  add(c.gameObject());
  if (Rigidbody* body = BodyOf(c); body && &body->gameObject() != &c.gameObject()) add(body->gameObject());
  return out;
}

void PhysicsSystem::Deliver(Kind kind, Collider& self, const Ref<Collider>& otherRef) {
  Collider& other = *otherRef.get();
  for (auto& ref : Listeners(self)) {
    Component* comp = ref.get();
    if (!comp || !comp->isActiveAndEnabled() || !otherRef) continue;
    switch (kind) {
      case Kind::Enter:
        World::Guarded("OnTriggerEnter", [&] { comp->OnTriggerEnter(other); });
        break;
      case Kind::Stay:
        World::Guarded("OnTriggerStay", [&] { comp->OnTriggerStay(other); });
        break;
      case Kind::Exit:
        World::Guarded("OnTriggerExit", [&] { comp->OnTriggerExit(other); });
        break;
    }
  }
  --listenerDepth_;
}

}  // namespace engine

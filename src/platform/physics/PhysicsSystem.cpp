#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float InverseMass(const Rigidbody& b) { return 1.f / std::max(b.mass, 1e-6f); }

void Translate(WorldShape& s, const Vec3& d) {
  s.center += d;
  s.a += d;
  s.b += d;
  s.bounds.min += d;
  s.bounds.max += d;
}

bool Solid(const Collider& c) { return !c.isTrigger || dynamic_cast<const CharacterController*>(&c) != nullptr; }

CharacterController* AttachedCharacter(const Collider& c) {
  for (const GameObject* go = &c.gameObject(); go; go = go->parentObject())
    for (const auto& comp : go->components())
      if (auto* cc = dynamic_cast<CharacterController*>(comp.get()); cc && cc->enabled()) return cc;
  return nullptr;
}

// Components that hear about a collider: its own object's, and its body's object's when that differs.
std::vector<Ref<Component>> Listeners(Collider& c) {
  std::vector<Ref<Component>> out;
  auto add = [&](const GameObject& go) {
    for (const auto& comp : go.components()) out.emplace_back(comp.get());
  };
  add(c.gameObject());
  if (Rigidbody* body = c.attachedRigidbody(); body && &body->gameObject() != &c.gameObject()) add(body->gameObject());
  return out;
}

}  // namespace

PhysicsSystem& PhysicsSystem::Get() { return World::Current().GetSystem<PhysicsSystem>(); }

PhysicsSystem* PhysicsSystem::Find() {
  return World::HasCurrent() ? World::Current().FindSystem<PhysicsSystem>() : nullptr;
}

// ---- layers ----

void PhysicsSystem::SetIgnoreLayers(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  if (ignore) {
    ignore_[a] |= 1u << b;
    ignore_[b] |= 1u << a;
  } else {
    ignore_[a] &= ~(1u << b);
    ignore_[b] &= ~(1u << a);
  }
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
}

void PhysicsSystem::Remove(Collider& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  std::erase(colliders_, &c);
  // Switched off from an OnCollisionEnter: the triggers of this step must not see it, nor touch it once freed.
  std::erase_if(entries_, [&c](const Entry& e) { return e.collider == &c; });
  const std::uint64_t id = c.instanceId();
  std::erase_if(contacts_, [id](const auto& kv) { return kv.first.first == id || kv.first.second == id; });
  std::vector<Pair> ended;
  for (auto it = triggers_.begin(); it != triggers_.end();) {
    if (it->first.first == id || it->first.second == id) {
      if (it->second.entered) ended.push_back(it->second);
      it = triggers_.erase(it);
    } else {
      ++it;
    }
  }
  // Called from a destructor the collider is half gone: drop its contacts without a word.
  if (!c.IsAlive()) return;
  // Inside a notification the exit waits until both sides have heard the current one.
  if (delivering_ > 0) {
    pendingExits_.insert(pendingExits_.end(), ended.begin(), ended.end());
    return;
  }
  DeliverExits(ended);
}

void PhysicsSystem::DeliverExits(const std::vector<Pair>& ended) {
  for (const Pair& pair : ended) {
    if (Collider* a = pair.a.get(); a && pair.b) Deliver(Kind::Exit, *a, *pair.b);
    if (Collider* b = pair.b.get(); b && pair.a) Deliver(Kind::Exit, *b, *pair.a);
  }
}

void PhysicsSystem::Add(Rigidbody& b) {
  if (b.registered_) return;
  b.registered_ = true;
  bodies_.push_back(&b);
}

void PhysicsSystem::Remove(Rigidbody& b) {
  if (!b.registered_) return;
  b.registered_ = false;
  std::erase(bodies_, &b);
}

void PhysicsSystem::OnSceneUnloading(Scene& scene) {
  auto inScene = [&scene](const Ref<Collider>& c) { return !c || c->gameObject().scene() == &scene; };
  std::erase_if(triggers_, [&](const auto& kv) { return inScene(kv.second.a) || inScene(kv.second.b); });
  std::erase_if(contacts_, [&](const auto& kv) { return inScene(kv.second.a) || inScene(kv.second.b); });
}

PhysicsSystem::Key PhysicsSystem::KeyOf(const Collider& a, const Collider& b) {
  const auto x = a.instanceId(), y = b.instanceId();
  return x < y ? Key{x, y} : Key{y, x};
}

bool PhysicsSystem::ShapeOf(Collider& c, WorldShape& out) {
  out = c.ComputeWorldShape();
  if (out.IsFinite()) return true;
  if (!c.warnedNonFinite_) {
    c.warnedNonFinite_ = true;
    Log::Warning("Collider on '" + c.gameObject().name() + "' has a non-finite position or size; it is ignored.");
  }
  return false;
}

// ---- the step ----

void PhysicsSystem::OnFixedStep(float dt) {
  Integrate(dt);
  Snapshot();
  std::map<Key, Touch> touching;
  ResolveContacts(dt, touching);
  // The shapes of pushed bodies were moved with them, so triggers see where everything is now.
  DeliverCollisions(touching);
  UpdateTriggers();
}

void PhysicsSystem::Integrate(float dt) {
  for (Rigidbody* body : bodies_) {
    if (body->isKinematic || !body->gameObject().activeInHierarchy()) continue;
    Transform& t = body->transform();
    Vec3 v = body->velocity;
    if (body->useGravity) v += gravity * dt;
    if (body->drag > 0.f) v *= 1.f / (1.f + body->drag * dt);
    const Vec3 p = t.position() + v * dt;
    if (!Finite(v) || !Finite(p)) {
      if (!body->warnedNonFinite_) {
        body->warnedNonFinite_ = true;
        Log::Warning("Rigidbody on '" + body->gameObject().name() + "' has a non-finite velocity or position; it is stopped.");
      }
      body->velocity = Vec3{0.f};
      continue;
    }
    body->velocity = v;
    t.setPosition(t.position() + Sweep(*body, v * dt));
  }
}

Vec3 PhysicsSystem::Sweep(Rigidbody& body, const Vec3& delta) {
  struct Part {
    WorldShape shape;
    int layer;
  };
  const float length = glm::length(delta);
  std::vector<Part> own;
  float thinnest = std::numeric_limits<float>::infinity();
  for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>()) {
    WorldShape s;
    if (!c->registered_ || !Solid(*c) || c->attachedRigidbody() != &body || !ShapeOf(*c, s)) continue;
    const float half = s.kind == WorldShape::Kind::Box
                           ? std::min(s.halfExtents.x, std::min(s.halfExtents.y, s.halfExtents.z))
                           : s.radius;
    thinnest = std::min(thinnest, half);
    own.push_back({s, c->gameObject().layer()});
  }
  if (own.empty() || length <= thinnest) return delta;

  // Only what is clear of the body now can be skipped; what it already touches is the contact step's.
  Aabb swept = own.front().shape.bounds;
  for (const Part& p : own) {
    swept.min = glm::min(swept.min, glm::min(p.shape.bounds.min, p.shape.bounds.min + delta));
    swept.max = glm::max(swept.max, glm::max(p.shape.bounds.max, p.shape.bounds.max + delta));
  }
  std::vector<std::pair<const Part*, WorldShape>> watch;
  for (Collider* c : colliders_) {
    WorldShape s;
    if (!Solid(*c) || c->transform().IsChildOf(body.transform())) continue;
    if (!ShapeOf(*c, s) || !s.bounds.Overlaps(swept, contactSkin)) continue;
    if (Rigidbody* other = c->attachedRigidbody(); other && !other->isKinematic) continue;  // it moves too
    for (const Part& p : own)
      if (LayersMeet(p.layer, c->gameObject().layer()) && ComputeContact(p.shape, s).depth <= -contactSkin)
        watch.emplace_back(&p, s);
  }
  if (watch.empty()) return delta;

  const int pieces = std::clamp(static_cast<int>(std::ceil(length / std::max(thinnest, 1e-3f))), 1, 64);
  for (int k = 1; k <= pieces; ++k) {
    const Vec3 offset = delta * (static_cast<float>(k) / static_cast<float>(pieces));
    for (const auto& [part, obstacle] : watch) {
      WorldShape moved = part->shape;
      Translate(moved, offset);
      if (moved.bounds.Overlaps(obstacle.bounds, contactSkin) && ComputeContact(moved, obstacle).depth > -contactSkin)
        return offset;
    }
  }
  return delta;
}

void PhysicsSystem::Snapshot() {
  entries_.clear();
  entries_.reserve(colliders_.size());
  for (Collider* c : colliders_) {
    Entry e{};
    e.collider = c;
    if (!ShapeOf(*c, e.shape)) continue;
    e.body = c->attachedRigidbody();
    CharacterController* character = e.body ? nullptr : AttachedCharacter(*c);
    e.owner = e.body ? static_cast<const void*>(e.body) : character ? static_cast<const void*>(character) : c;
    e.moving = e.body || character;
    e.solid = Solid(*c);
    e.layer = c->gameObject().layer();
    entries_.push_back(e);
  }
}

void PhysicsSystem::ResolveContacts(float dt, std::map<Key, Touch>& touching) {
  auto moveBody = [this](Rigidbody* body, const Vec3& delta) {
    body->transform().setPosition(body->transform().position() + delta);
    for (Entry& e : entries_)
      if (e.owner == body) Translate(e.shape, delta);
  };
  // Pushes are small, so what each body may touch is found once, with a margin, for all iterations.
  constexpr float kCandidateMargin = 0.5f;
  std::vector<std::pair<std::size_t, std::vector<std::size_t>>> candidates;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& self = entries_[i];
    if (!self.body || self.body->isKinematic || !self.solid) continue;
    std::vector<std::size_t> near;
    for (std::size_t j = 0; j < entries_.size(); ++j) {
      const Entry& other = entries_[j];
      if (i == j || !other.solid || other.owner == self.owner || !LayersMeet(self.layer, other.layer)) continue;
      if (self.shape.bounds.Overlaps(other.shape.bounds, kCandidateMargin)) near.push_back(j);
    }
    if (!near.empty()) candidates.emplace_back(i, std::move(near));
  }
  for (int iteration = 0; iteration < 3; ++iteration) {
    for (const auto& [i, near] : candidates) {
      for (std::size_t j : near) {
        const Entry& self = entries_[i];
        const Entry& other = entries_[j];
        if (!self.shape.bounds.Overlaps(other.shape.bounds, contactSkin)) continue;
        const ShapeContact c = ComputeContact(self.shape, other.shape);
        if (c.depth <= -contactSkin) continue;
        Rigidbody* body = self.body;
        Rigidbody* otherBody = other.body && !other.body->isKinematic ? other.body : nullptr;
        const Key key = KeyOf(*self.collider, *other.collider);
        if (!touching.count(key))
          touching[key] = Touch{self.collider, other.collider, c.point, c.normal, body->velocity,
                                other.body ? other.body->velocity : Vec3{0.f}};
        if (c.depth <= 0.f) continue;
        const Vec3 n = c.normal;
        if (otherBody) {
          const float wA = InverseMass(*body), wB = InverseMass(*otherBody);
          const float share = wA / (wA + wB);
          moveBody(body, n * (c.depth * share));
          moveBody(otherBody, -n * (c.depth * (1.f - share)));
          const float vn = glm::dot(body->velocity - otherBody->velocity, n);
          if (vn < 0.f) {
            const float j = -vn / (wA + wB);
            body->velocity += n * (j * wA);
            otherBody->velocity -= n * (j * wB);
          }
        } else {
          moveBody(body, n * c.depth);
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

void PhysicsSystem::DeliverCollisions(const std::map<Key, Touch>& touching) {
  std::vector<Touch> began;
  for (const auto& [key, touch] : touching)
    if (!contacts_.count(key)) began.push_back(touch);
  contacts_ = touching;
  for (const Touch& t : began) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? t.a.get() : t.b.get();
      Collider* other = side == 0 ? t.b.get() : t.a.get();
      if (!self || !other) continue;
      Collision collision;
      collision.collider = other;
      collision.rigidbody = other->attachedRigidbody();
      collision.point = t.point;
      collision.normal = side == 0 ? t.normalTowardsA : -t.normalTowardsA;
      collision.relativeVelocity = side == 0 ? t.velocityB - t.velocityA : t.velocityA - t.velocityB;
      // A listener may destroy the other side: the next ones then have nothing to hear about.
      const Ref<Collider> otherAlive(other);
      for (auto& ref : Listeners(*self))
        if (Component* comp = ref.get(); comp && comp->isActiveAndEnabled() && otherAlive)
          World::Guarded("OnCollisionEnter", [&] { comp->OnCollisionEnter(collision); });
    }
  }
}

void PhysicsSystem::UpdateTriggers() {
  std::vector<std::size_t> order(entries_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(),
            [this](std::size_t x, std::size_t y) { return entries_[x].shape.bounds.min.x < entries_[y].shape.bounds.min.x; });
  std::map<Key, Pair> now;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Entry& A = entries_[order[i]];
    for (std::size_t k = i + 1; k < order.size(); ++k) {
      const Entry& B = entries_[order[k]];
      if (B.shape.bounds.min.x > A.shape.bounds.max.x) break;
      if ((A.solid && B.solid) || A.owner == B.owner || (!A.moving && !B.moving)) continue;
      if (!LayersMeet(A.layer, B.layer) || !A.shape.bounds.Overlaps(B.shape.bounds)) continue;
      if (ComputeContact(A.shape, B.shape).depth < 0.f) continue;
      const Key key = KeyOf(*A.collider, *B.collider);
      const bool aFirst = A.collider->instanceId() < B.collider->instanceId();
      now[key] = aFirst ? Pair{A.collider, B.collider, false} : Pair{B.collider, A.collider, false};
    }
  }
  std::vector<Event> events;
  for (const auto& [key, pair] : triggers_)
    if (!now.count(key)) events.push_back({Kind::Exit, key, pair.a, pair.b});
  for (const auto& [key, pair] : now)
    if (!triggers_.count(key)) events.push_back({Kind::Enter, key, pair.a, pair.b});
  for (auto& [key, pair] : now)
    if (triggers_.count(key)) {
      pair.entered = true;
      events.push_back({Kind::Stay, key, pair.a, pair.b});
    }
  triggers_ = std::move(now);
  for (Event& e : events) {
    // A handler may have ended this contact already (disabled a collider): it had its exit then.
    if (e.kind != Kind::Exit && !triggers_.count(e.key)) continue;
    if (e.kind == Kind::Enter) triggers_[e.key].entered = true;
    ++delivering_;
    if (Collider* a = e.a.get(); a && e.b) Deliver(e.kind, *a, *e.b);
    if (Collider* b = e.b.get(); b && e.a) Deliver(e.kind, *b, *e.a);
    --delivering_;
    if (delivering_ == 0 && !pendingExits_.empty()) {
      const std::vector<Pair> ended = std::move(pendingExits_);
      pendingExits_.clear();
      DeliverExits(ended);
    }
  }
}

void PhysicsSystem::Deliver(Kind kind, Collider& self, Collider& other) {
  Ref<Collider> otherRef(&other);
  for (auto& ref : Listeners(self)) {
    Component* comp = ref.get();
    if (!comp || !comp->isActiveAndEnabled() || !otherRef) continue;
    switch (kind) {
      case Kind::Enter: World::Guarded("OnTriggerEnter", [&] { comp->OnTriggerEnter(other); }); break;
      case Kind::Stay: World::Guarded("OnTriggerStay", [&] { comp->OnTriggerStay(other); }); break;
      case Kind::Exit: World::Guarded("OnTriggerExit", [&] { comp->OnTriggerExit(other); }); break;
    }
  }
}

}  // namespace engine

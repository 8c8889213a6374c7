#pragma once
// The physics step: run by the World at the fixed step, inside the frame before the Updates.
//
// Each step: bodies move (gravity, drag, velocity; a body moving further than its thinnest solid part
// advances in pieces of that length and stops where it first touches a static or kinematic solid, so it
// cannot skip through a thin floor); non-kinematic bodies are pushed out of solid
// colliders; OnCollisionEnter goes to both sides of each contact that began; then trigger contacts are
// compared with the last step: OnTriggerExit, then OnTriggerEnter, then OnTriggerStay.
//
// A trigger contact needs one trigger among the two, layers that may meet, and at least one side that
// moves (a Rigidbody, kinematic or not, or a CharacterController on it or an ancestor): two static
// volumes never report each other. Colliders of the same body never meet.
// Notifications go to the enabled components of the collider's object and, when the body sits on an
// ancestor, of the body's object too; each is passed the other collider.
//
// Cost: colliders sit in a broad phase (BroadPhase.h) refit only when told they changed, so a step
// costs what moves and what it comes near, not every collider. A body at rest (no speed before and
// after a step, and no motion in it) is skipped until its velocity, gravity switch or kinematic
// switch changes, it or something near it is moved, switched or resized, or a moving thing comes
// near: a rested step would have changed nothing. Buffers are reused: a steady step allocates nothing.
#include <array>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "platform/loop/World.h"
#include "platform/math/Math.h"
#include "platform/object/Ref.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Shape.h"

namespace engine {

class CharacterController;
class Collider;
class Component;
class Rigidbody;

class PhysicsSystem final : public System {
 public:
  PhysicsSystem();
  static PhysicsSystem& Get();
  // The running world's physics, or nullptr when it has none yet (never creates one).
  static PhysicsSystem* Find();

  void OnFixedStep(float step) override;
  void OnSceneUnloading(Scene& scene) override;

  // Layer matrix.
  void SetIgnoreLayers(int a, int b, bool ignore);
  bool IgnoresLayers(int a, int b) const;
  bool LayersMeet(int a, int b) const { return !IgnoresLayers(a, b); }
  // True when the colliders on the layers `layer` meets are so few that a search looks at each.
  bool MeetsFew(int layer) const;
  static constexpr std::size_t kFewColliders = 8;
  static bool LayerInMask(int layer, int mask);

  Vec3 gravity{0.f, -9.81f, 0.f};
  float contactSkin = 0.01f;  // contacts within this gap still count as touching
  float friction = 0.6f;      // braking of sliding per unit of speed lost into a surface

  // Registration by the components themselves.
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Rigidbody& b);
  void Remove(Rigidbody& b);
  const std::vector<Collider*>& colliders() const { return colliders_; }
  // A setting of a registered collider changed (ColliderField).
  void ColliderChanged(Collider& c);
  // The collider's own destructor: its object may be half gone, its contacts end without a word.
  void Forget(Collider& c);

  // The world shape of a collider, or false when it has none (NaN pose; one warning per collider).
  bool ShapeOf(Collider& c, WorldShape& out) { return BroadPhase::ShapeOf(c, out); }

  // Queries, where everything is now; results in registration order.
  // The colliders whose boxes overlap `box` (grown by `margin`) that `accept` takes.
  template <class Accept>
  const std::vector<Collider*>& CollidersNear(const Aabb& box, float margin, Accept&& accept) {
    broad_.PrepareQueries();
    const Aabb grown{box.min - Vec3{margin}, box.max + Vec3{margin}};
    broad_.Gather(grown, BroadPhase::View::Now, BroadPhase::kAllTrees, queryIds_,
                  [&](BroadPhase::Id id, const WorldShape& s) { return accept(*broad_[id].collider, s); });
    queryResult_.clear();
    for (BroadPhase::Id id : queryIds_) queryResult_.push_back(broad_[id].collider);
    return queryResult_;
  }
  // Calls visit(collider, shape) for the colliders the ray may meet within `reach`, in no particular
  // order; visit returns the reach from then on.
  template <class Visit>
  void CollidersAlongRay(const Vec3& origin, const Vec3& dir, float reach, Visit&& visit) {
    broad_.PrepareQueries();
    broad_.Raycast(origin, dir, reach, [&](BroadPhase::Id id, const WorldShape& s) {
      return visit(*broad_[id].collider, broad_[id].order, s);
    });
  }
  // What stops a character moving through `sweep`: the shapes of solid colliders outside its own
  // tree, on layers that meet its own, without a non-kinematic body, in registration order.
  const std::vector<WorldShape>& CharacterObstacles(CharacterController& cc, const Aabb& sweep);
  // Where a collider is now: the broad phase's shape when it is up to date, else computed (quietly:
  // a NaN pose is reported by the step).
  bool CurrentShape(Collider& c, WorldShape& out);
  // The body that moves a collider (as attachedRigidbody, without searching when it is known).
  Rigidbody* BodyOf(const Collider& c) const { return broad_.BodyOf(c); }

  std::size_t triggerContactCount() const { return triggers_.size(); }

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  using Id = BroadPhase::Id;
  struct Pair {
    Key key;
    Ref<Collider> a, b;  // a has the lower instance id
    Id ia, ib;
    bool entered = false;  // OnTriggerEnter has gone out: only then does ending it raise an exit
    bool stays = false;    // ongoing since the last step: this step delivers its OnTriggerStay
  };
  struct Touch {
    Key key;
    Ref<Collider> a, b;
    Vec3 point, normalTowardsA, velocityA, velocityB;
    Rigidbody* body;        // the body of a, which was pushed
    std::uint32_t seq = 0;  // when it was seen in the step: the first sighting of a key counts
  };
  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    Key key;
    std::size_t previous;  // an exit's pair in previous_
  };

  static Key KeyOf(const Collider& a, const Collider& b);
  void WakeAll();
  void Wake(Rigidbody& body);
  void WakeNear(const Aabb& box);
  void WakeDisturbed(float dt);
  void Integrate(float dt);
  Vec3 Sweep(Rigidbody& body, const Vec3& delta);
  void MoveBody(Rigidbody& body, const Vec3& delta);
  void RefitBodies();
  void ResolveContacts();
  void FallAsleep();
  void DeliverCollisions();
  void UpdateTriggers();
  Pair* FindPair(const Key& key);
  // `other` is alive when called; a listener may destroy it, and the next ones then hear nothing.
  void Deliver(Kind kind, Collider& self, const Ref<Collider>& other);
  void DeliverExits(const std::vector<Pair>& ended);
  // The stays of this step, in key order, straight from the pairs (a handler may end pairs).
  void DeliverStays();
  // Tells both colliders of a pair, then the exits their handlers caused.
  void DeliverBoth(Kind kind, const Ref<Collider>& a, const Ref<Collider>& b);
  // Whether a component that hears about `c` has an OnTriggerStay (or has not been asked yet).
  bool HasStayListener(const Collider& c) const;
  // The components that hear about `c`, in a buffer of the current delivery depth.
  std::vector<Ref<Component>>& Listeners(Collider& c);

  std::array<std::uint32_t, 32> ignore_{};
  std::uint64_t layerMatrixVersion_ = 0, layerMatrixSeen_ = 0;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  BroadPhase broad_;
  int sleeping_ = 0;
  AabbTree sleepers_;  // the parts of the resting bodies, as they rest
  // What the sleeping bodies rested with: a change wakes them all.
  Vec3 restGravity_{0.f};
  float restSkin_ = 0.f, restFriction_ = 0.f;

  std::vector<Pair> triggers_;   // by key
  std::vector<Pair> previous_;   // the pairs of the last step, while this one's are delivered
  std::vector<Touch> contacts_;  // by key
  int delivering_ = 0;
  std::vector<Pair> pendingExits_;

  // Buffers of the step and the queries, kept from one call to the next.
  std::vector<Id> selves_, candidates_, queryIds_;
  std::vector<std::pair<std::size_t, std::size_t>> candidateRanges_;
  std::vector<Rigidbody*> wakeQueue_, wakeFound_;
  std::vector<Touch> touching_, began_;
  std::vector<char> touched_;  // per candidate: its contact was reported in this step
  std::vector<Pair> ended_;
  // The exits a Remove delivers, one list per depth (an exit handler may switch off more colliders),
  // kept so switching colliders off allocates nothing once warm.
  std::deque<std::vector<Pair>> removedExits_;
  std::size_t removeDepth_ = 0;
  struct Found {
    Key key;
    Id ia, ib;  // ia is the collider with the lower instance id
  };
  std::vector<Found> found_;
  std::vector<Event> events_;
  std::deque<std::vector<Ref<Component>>> listeners_;  // one list per depth of nested deliveries
  std::size_t listenerDepth_ = 0;
  std::vector<Collider*> queryResult_;
  std::vector<WorldShape> obstacles_;
  struct Part {
    WorldShape shape;
    int layer;
  };
  std::vector<Part> own_;
  std::vector<std::pair<std::size_t, WorldShape>> watch_;
};

}  // namespace engine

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
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/loop/World.h"
#include "platform/math/Math.h"
#include "platform/object/Ref.h"
#include "platform/physics/Shape.h"

namespace engine {

class Collider;
class Component;
class Rigidbody;

class PhysicsSystem final : public System {
 public:
  static PhysicsSystem& Get();
  // The running world's physics, or nullptr when it has none yet (never creates one).
  static PhysicsSystem* Find();

  void OnFixedStep(float step) override;
  void OnSceneUnloading(Scene& scene) override;

  // Layer matrix.
  void SetIgnoreLayers(int a, int b, bool ignore);
  bool IgnoresLayers(int a, int b) const;
  bool LayersMeet(int a, int b) const { return !IgnoresLayers(a, b); }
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

  // The world shape of a collider, or false when it has none (NaN pose; one warning per collider).
  bool ShapeOf(Collider& c, WorldShape& out);

  std::size_t triggerContactCount() const { return triggers_.size(); }

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Pair {
    Ref<Collider> a, b;
    bool entered = false;  // OnTriggerEnter has gone out: only then does ending it raise an exit
  };
  struct Entry {
    Collider* collider;
    WorldShape shape;
    const void* owner;     // body, character or the collider itself: colliders of one owner never meet
    Rigidbody* body;       // non-null when a Rigidbody moves it
    bool moving;           // has a body or a character controller
    bool solid;
    int layer;
  };
  struct Touch {
    Ref<Collider> a, b;
    Vec3 point, normalTowardsA, velocityA, velocityB;
  };
  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    Key key;
    Ref<Collider> a, b;
  };

  static Key KeyOf(const Collider& a, const Collider& b);
  void Integrate(float dt);
  Vec3 Sweep(Rigidbody& body, const Vec3& delta);
  void Snapshot();
  void ResolveContacts(float dt, std::map<Key, Touch>& touching);
  void DeliverCollisions(const std::map<Key, Touch>& touching);
  void UpdateTriggers();
  void Deliver(Kind kind, Collider& self, Collider& other);
  void DeliverExits(const std::vector<Pair>& ended);

  std::array<std::uint32_t, 32> ignore_{};
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Entry> entries_;
  std::map<Key, Pair> triggers_;
  std::map<Key, Touch> contacts_;
  int delivering_ = 0;
  std::vector<Pair> pendingExits_;
};

}  // namespace engine

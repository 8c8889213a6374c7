/*
 * Builds the objects the physics tests work on and turns the notifications they receive into text
 * that can be compared. MakeBox and MakeSphere return the collider, from which a test reaches the
 * object to add a Rigidbody or a Recorder. Recorder appends to one list in order of arrival, so
 * tests can check both content and sequence.
 */
#pragma once
// Small scene pieces for the physics tests: boxes, spheres, bodies, and a recorder of notifications.
#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace physicstest {

// Every notification its object hears, as "Enter:<other's name>/<other's tag>".
class Recorder : public engine::Component {
 public:
  std::vector<std::string> events;
  // Holds the full data of the collisions alone, in the same order as the "Collision:" entries in
  // events.
  std::vector<engine::Collision> collisions;
  // Counts entries equal to the whole text, prefix and tag included; a partial name counts as 0.
  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& e : events) n += e == text;
    return n;
  }
  void OnTriggerEnter(engine::Collider& o) override { events.push_back("Enter:" + Describe(o)); }
  void OnTriggerStay(engine::Collider& o) override { events.push_back("Stay:" + Describe(o)); }
  void OnTriggerExit(engine::Collider& o) override { events.push_back("Exit:" + Describe(o)); }
  void OnCollisionEnter(const engine::Collision& c) override {
    events.push_back("Collision:" + Describe(*c.collider));
    collisions.push_back(c);
  }

 private:
  static std::string Describe(engine::Collider& o) { return o.gameObject().name() + "/" + o.gameObject().tag(); }
};

// No body is added, so the box stays static until the test gives it one.
inline engine::BoxCollider* MakeBox(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                                    bool trigger = false, std::string tag = "Untagged") {
  auto* go = engine::GameObject::Create(name);
  go->setTag(std::move(tag));
  go->transform().setPosition(position);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return box;
}

inline engine::SphereCollider* MakeSphere(const std::string& name, engine::Vec3 position, float radius,
                                          bool trigger = false) {
  auto* go = engine::GameObject::Create(name);
  go->transform().setPosition(position);
  auto* s = go->AddComponent<engine::SphereCollider>();
  s->radius = radius;
  s->isTrigger = trigger;
  return s;
}

}  // namespace physicstest

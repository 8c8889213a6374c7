/*
 * Clones an object tree in two passes. CopyNode first builds every object and component below a
 * staging holder and notes each original with its copy in a CopyPlan; Instantiate then sorts those
 * pairs and copies the field values, looking up references among them. Values wait for the second
 * pass because a reference may point to an object further on in the tree. MoveOut comes last, so a
 * throw before it leaves the partial copy to go away with the holder.
 */
#include "platform/content/Instantiate.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/FieldCopier.h"
#include "platform/content/StagingArea.h"

namespace engine {

namespace {

struct CopyPlan {
  // Objects, transforms and other components alike, since a reference may target any of them.
  std::vector<std::pair<const Object*, Object*>> copies;  // original, copy; sorted once made
  // Without transforms, whose pose CopyNode sets directly.
  std::vector<std::pair<Component*, Component*>> components;  // original, copy
};

// "Top/Child/Leaf" from the copied tree's top down to `go`.
std::string PathBelow(const GameObject& go, const GameObject& top) {
  std::string path = go.name();
  // Stops at `top` even if that has parents of its own, so the path never reaches above the copied
  // tree.
  for (const GameObject* p = &go; p != &top && p->parentObject(); p = p->parentObject())
    path = p->parentObject()->name() + "/" + path;
  return path;
}

GameObject* CopyNode(const GameObject& original, Transform& parent, const GameObject& top, CopyPlan& plan) {
  GameObject* copy = GameObject::Create(original.name(), &parent);
  copy->setTag(original.tag());
  copy->setLayer(original.layer());
  copy->SetActive(original.activeSelf());
  Transform& from = original.transform();
  Transform& to = copy->transform();
  to.setLocalPosition(from.localPosition());
  to.setLocalRotation(from.localRotation());
  to.setLocalScale(from.localScale());
  plan.copies.emplace_back(&original, copy);
  plan.copies.emplace_back(&from, &to);

  const ComponentRegistry& registry = ComponentRegistry::Global();
  for (const auto& c : original.components()) {
    // The new object already has a transform, filled and paired above; creating another would
    // duplicate it.
    if (c.get() == &from) continue;
    std::unique_ptr<Component> fresh = registry.CreateLike(*c);
    if (!fresh)
      throw ContentError("Instantiate", PathBelow(original, top), c->TypeName(),
                         "component type '" + c->TypeName() + "' is not registered, so it cannot be copied");
    fresh->setEnabled(c->enabled());
    Component* made = copy->AddComponentInstance(std::move(fresh));
    plan.copies.emplace_back(c.get(), made);
    plan.components.emplace_back(c.get(), made);
  }
  // `top` is passed on unchanged so that an error deep down still gives the path from the tree's
  // top.
  for (const auto& child : original.children()) CopyNode(*child, to, top, plan);
  return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  StagingArea staging;
  CopyPlan plan;
  GameObject* copy = CopyNode(original, staging.transform(), original, plan);
  // A sorted list: cheaper to make than a hash map, and a copied tree is small.
  const std::less<const Object*> before;
  std::sort(plan.copies.begin(), plan.copies.end(), [&](const auto& a, const auto& b) { return before(a.first, b.first); });
  const RefRemap remap = [&plan, before](Object* target) -> Object* {
    auto it = std::lower_bound(plan.copies.begin(), plan.copies.end(), target,
                               [&](const auto& entry, const Object* key) { return before(entry.first, key); });
    // lower_bound may land on the next larger address, so only an exact match counts as copied.
    return it == plan.copies.end() || it->first != target ? target : it->second;
  };
  for (auto& [from, to] : plan.components) {
    CopyFields(*from, *to, remap);
    to->CopyUndeclaredFrom(*from);
  }
  staging.MoveOut(*copy, parent);
  return copy;
}

}  // namespace engine

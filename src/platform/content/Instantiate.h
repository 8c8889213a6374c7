#pragma once
// Copies an object tree: every object (name, tag, layer, active switch, local pose) and every
// component with its declared fields and what code set beyond them (Component::CopyUndeclaredFrom:
// an animator's controller given in code). References that point into the copied tree are turned to
// the copies; references to anything outside keep their target. The copy is placed under
// `parent` with the original's local pose (a root of the active scene when `parent` is nullptr).
// Its components wake after the whole copy is made.
//
// Every component type in the tree must be in the ComponentRegistry; otherwise nothing is made
// and a ContentError names the object and the type.
#include "platform/object/GameObject.h"

namespace engine {

GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

// Copies the component's object and returns the copy's matching component.
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T& original, Transform* parent = nullptr) {
  const GameObject& source = original.gameObject();
  GameObject* copy = Instantiate(source, parent);
  const auto& from = source.components();
  const auto& to = copy->components();
  for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
    if (from[i].get() == &original) return dynamic_cast<T*>(to[i].get());
  return nullptr;
}

}  // namespace engine

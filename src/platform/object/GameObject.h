#pragma once
// A node of the world: a name, a tag, a layer, an active switch, a Transform, components and children.
// A Scene owns its root objects; an object owns its children and its components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/ComponentCast.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // Creates an object in the active scene (or under `parent`, in the parent's scene).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // The first active object of that name in the loaded scenes, or nullptr.
  static GameObject* Find(std::string_view name);
  // The first active object with that tag in the loaded scenes, or nullptr.
  static GameObject* FindWithTag(std::string_view tag);

  // Removes the object (or component) at the end of the frame.
  static void Destroy(Object* target);
  // Removes it now, running OnDisable and OnDestroy first.
  static void DestroyImmediate(Object* target);
  // Keeps the object (a root) alive across scene loads.
  static void DontDestroyOnLoad(GameObject* root);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string value) { name_ = std::move(value); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string value) { tag_ = std::move(value); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int value) {
    if (layer_ == value) return;
    layer_ = value;
    transform_->Report(Transform::Change::Layer);
  }

  bool activeSelf() const { return activeSelf_; }
  // This object and every ancestor active; kept up to date by SetActive and reparenting.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  GameObject* parentObject() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  bool isDestroyPending() const { return destroyPending_; }

  // nullptr when the component's own Awake destroyed it (or its object) at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    const auto life = raw->lifeToken();
    Attach(std::move(owned));
    return life->alive ? raw : nullptr;
  }
  Component* AddComponentInstance(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    const auto life = raw->lifeToken();
    Attach(std::move(component));
    return life->alive ? raw : nullptr;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first over this object and its descendants, in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitDepthFirst(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // The same into `out` (cleared first), so a caller that asks every frame can keep one list.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    VisitDepthFirst(includeInactive, [&out](const GameObject& go) {
      for (const auto& c : go.components_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
      return true;
    });
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_)
      if (go->activeInHierarchy())
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Visits this object and its descendants depth first (skipping inactive subtrees unless asked);
  // the visitor returns false to stop.
  bool VisitDepthFirst(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

 private:
  friend class Transform;
  friend class Scene;
  friend class World;
  friend class SceneManager;

  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  // Recomputes activeInHierarchy here and below, after a change of activeSelf or of the parent.
  void RefreshActiveInHierarchy();
  // Runs OnEnable/OnDisable on a change of activeInHierarchy below this object.
  void PropagateActivation(bool nowActive);
  void SetSceneRecursive(Scene* scene);
  // Takes this object out of its current owner (parent or scene) and hands back ownership.
  std::unique_ptr<GameObject> DetachFromOwner();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool destroying_ = false;  // DestroyNow is running on it
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine

/*
 * Builds and changes the object tree, keeping ownership, scene, parent links and
 * activeInHierarchy_ in agreement. An object is owned by its parent's children_ or, as a root, by
 * its scene's roots_, and moves by being detached and pushed elsewhere. SetActive works in two
 * passes: flags are refreshed over the subtree, then hooks run. Those hooks may destroy what is
 * being walked, so the second pass uses weak snapshots.
 */
#include "platform/object/GameObject.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/loop/World.h"
#include "platform/object/RefSnapshot.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace engine {

// The Transform is wired by hand instead of through Attach, so it is not registered with the World
// here, and it comes first in components_.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->owner_ = this;
  t->transform_ = t.get();
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children and components go with their owner; their Refs read empty from here on.
  children_.clear();
  components_.clear();
  MarkDead();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  if (parent) {
    GameObject& p = parent->gameObject();
    go->parent_ = &p;
    go->transform_->parent_ = parent;
    // A new object has its own switch on, so its state is simply the parent's: under an inactive
    // parent it starts inactive.
    go->activeInHierarchy_ = p.activeInHierarchy_;
    go->scene_ = p.scene_;
    p.children_.push_back(std::move(owned));
  } else {
    Scene& scene = SceneManager::Get().SceneForNewObjects();
    go->scene_ = &scene;
    scene.roots_.push_back(std::move(owned));
  }
  return go;
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  SceneManager::Get().VisitObjects(false, [&](const GameObject& go) {
    if (go.name() == name) found = const_cast<GameObject*>(&go);
    return found == nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  SceneManager::Get().VisitObjects(false, [&](const GameObject& go) {
    if (go.tag() == tag) found = const_cast<GameObject*>(&go);
    return found == nullptr;
  });
  return found;
}

void GameObject::Destroy(Object* target) {
  if (!target || !target->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) go->destroyPending_ = true;
  World::Current().QueueDestroy(target);
}

void GameObject::DestroyImmediate(Object* target) {
  if (!target || !target->IsAlive()) return;
  World::Current().DestroyNow(target);
}

void GameObject::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // Only whole trees can be kept: keep the root of this one.
  while (go->parent_) go = go->parent_;
  SceneManager& sm = SceneManager::Get();
  Scene& keep = sm.dontDestroyOnLoadScene();
  if (go->scene_ == &keep) return;
  // Detaching must come before the scene change, because DetachFromOwner finds the root list
  // through the old scene_.
  std::unique_ptr<GameObject> owned = go->DetachFromOwner();
  keep.roots_.push_back(std::move(owned));
  go->SetSceneRecursive(&keep);
}

void GameObject::RefreshActiveInHierarchy() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // Below an unchanged node nothing changes.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (const auto& child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Under an inactive parent this is false before and after the switch changes, so no hook runs
  // until the parent is activated.
  const bool was = activeInHierarchy_;
  activeSelf_ = value;
  // The whole subtree reads its new state before any hook runs.
  RefreshActiveInHierarchy();
  if (was != activeInHierarchy_) PropagateActivation(activeInHierarchy_);
}

void GameObject::PropagateActivation(bool nowActive) {
  World& world = World::Current();
  Ref<GameObject> self(this);
  // Hooks may add or remove components: walk a snapshot of live ones.
  RefSnapshot<Component> snapshot;
  for (const auto& c : components_)
    if (c.get() != transform_) snapshot.Push(c.get());
  for (std::size_t i = 0; i < snapshot.size(); ++i) {
    Component* c = snapshot.at(i);
    if (!c) continue;
    if (nowActive) {
      world.OnComponentActivated(*c);
    } else {
      world.Reschedule(*c);
      world.StopRoutinesOf(c);
      if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        World::Guarded("OnDisable", [c] { c->OnDisable(); });
      }
    }
  }
  if (!self) return;  // a hook destroyed this object
  RefSnapshot<GameObject> kids;
  for (const auto& child : children_) kids.Push(child.get());
  // A child whose own switch is off is inactive whatever its parent's state, so its subtree has no
  // change to announce.
  for (std::size_t i = 0; i < kids.size(); ++i)
    if (GameObject* child = kids.at(i); child && child->activeSelf_) child->PropagateActivation(nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Owner and Transform are set before the World sees the component, since its hooks may ask for
  // them at once. On an inactive object, activation is left to a later PropagateActivation.
  c->owner_ = this;
  c->transform_ = transform_;
  components_.push_back(std::move(component));
  World& world = World::Current();
  world.RegisterComponent(*c);
  if (activeInHierarchy()) world.OnComponentActivated(*c);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  // Ownership is taken out before the erase, which would otherwise delete this object. The caller
  // must store the result in a new list, or the object dies with the returned pointer.
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  transform_->parent_ = nullptr;
  // With the parent gone the state follows activeSelf_ alone; this updates the flags and runs no
  // OnEnable or OnDisable.
  RefreshActiveInHierarchy();
  transform_->InvalidateWorld();
  return owned;
}

// True means carry on, also for a skipped inactive subtree, so its siblings are still visited.
// False from the visitor passes up through each level and ends the whole walk.
bool GameObject::VisitDepthFirst(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
  if (!includeInactive && !activeSelf_) return true;
  if (!visit(*this)) return false;
  for (const auto& child : children_)
    if (!child->VisitDepthFirst(includeInactive, visit)) return false;
  return true;
}

}  // namespace engine

/*
 * Keeps a tree of poses in which the local position, rotation and scale are the source and world
 * values are caches. Setters turn world input into local values and then report, which drops the
 * caches of the subtree before the watch hook runs, so a listener reads the new pose. Getters
 * rebuild on demand, asking the parent first and then clearing their own stale bit. Reparenting
 * takes the old world pose before the links change, and carries ownership, watch counts, scene and
 * active state along.
 */
#include "platform/object/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/Log.h"
#include "platform/loop/World.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {
Transform::WatchHook g_watchHook = nullptr;
void* g_watchContext = nullptr;
std::uint64_t g_poseSerial = 0;
}  // namespace

std::uint64_t Transform::NextPoseSerial() { return ++g_poseSerial; }

void Transform::SetWatchHook(WatchHook hook, void* context) {
  g_watchHook = hook;
  g_watchContext = context;
}

Transform::WatchHook Transform::watchHook() { return g_watchHook; }
void* Transform::watchContext() { return g_watchContext; }

void Transform::ReportToHook(Change what) {
  if (g_watchHook) g_watchHook(g_watchContext, *this, what);
}

void Transform::InvalidateWorldBelow() {
  // Children go through InvalidateWorld, which skips a child that is already all stale, so
  // repeated sets with no read in between cost no second walk and give no new serial.
  stale_ = kAllStale;
  poseSerial_ = NextPoseSerial();
  for (const auto& child : gameObject().children()) child->transform().InvalidateWorld();
}

void Transform::AddWatches(int count) {
  for (Transform* t = this; t; t = t->parent()) t->watches_ += count;
}

Transform& Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return *t;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& kids = gameObject().children();
  if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
  return &kids[static_cast<std::size_t>(index)]->transform();
}

// Takes the first child matching each name and does not come back to try a later one of the same
// name. For "a/b" the first pass finds a and leaves "b", the second leaves nothing and ends the
// loop. An empty path returns this node itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : node->gameObject().children())
      if (child->name() == part) {
        next = &child->transform();
        break;
      }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(node);
}

int Transform::GetSiblingIndex() const {
  GameObject& go = gameObject();
  const auto& list = go.parentObject() ? go.parentObject()->children() : go.scene()->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &go) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& go = gameObject();
  auto& list = go.parentObject() ? go.parentObject()->children_ : go.scene()->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &go; });
  if (it == list.end()) return;
  auto owned = std::move(*it);
  list.erase(it);
  // The position counts in the list without the moved object: moving a in [a, b, c] to 1 leaves
  // [b, c] and gives [b, a, c]. Clamping makes any larger index mean the end, which
  // SetAsLastSibling relies on.
  const auto pos = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// The walk starts at this node, so a transform counts as a child of itself; SetParent refuses
// itself and its descendants with this one test.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& go = gameObject();
  GameObject* target = newParent ? &newParent->gameObject() : nullptr;
  if (target == go.parentObject()) return;
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("Cannot make an object a child of itself or of its own descendant: " + go.name());
    return;
  }
  // Read while the old parent is still linked, since these getters work through parent().
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  const bool wasActive = go.activeInHierarchy();

  Scene* scene = target ? target->scene() : go.scene();
  // The watches below this node now count for the new ancestors instead of the old ones.
  if (watches_ > 0)
    for (Transform* p = parent(); p; p = p->parent()) p->watches_ -= watches_;
  // Until the push_back below, `owned` is what holds the object, so nothing in between may return
  // early.
  std::unique_ptr<GameObject> owned = go.DetachFromOwner();
  if (target) {
    go.parent_ = target;
    parent_ = newParent;
    target->children_.push_back(std::move(owned));
  } else {
    go.parent_ = nullptr;
    scene->roots_.push_back(std::move(owned));
  }
  go.SetSceneRecursive(scene);
  go.RefreshActiveInHierarchy();
  InvalidateWorld();
  if (watches_ > 0)
    for (Transform* p = parent(); p; p = p->parent()) p->watches_ += watches_;

  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    // A parent scale of 2 turns a world scale of 6 into a local 3. A zero axis cannot be divided
    // by, so the world scale is used as it is. The Parent report below drops the caches for this
    // direct write.
    const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3(1.f);
    localScale_ = Vec3(parentScale.x != 0.f ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0.f ? worldScale.y / parentScale.y : worldScale.y,
                       parentScale.z != 0.f ? worldScale.z / parentScale.z : worldScale.z);
  }
  Report(Change::Parent);
  NotifyParentChanged(go);
  // Activation is propagated last, when links, scene and pose are settled and the components have
  // heard of the new parent.
  const bool nowActive = go.activeInHierarchy();
  if (wasActive != nowActive) go.PropagateActivation(nowActive);
}

void Transform::NotifyParentChanged(GameObject& go) {
  // By index, guarded by life: a hook may add or remove components or children.
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    Component* c = go.components_[i].get();
    if (c != go.transform_) World::Guarded("OnTransformParentChanged", [c] { c->OnTransformParentChanged(); });
  }
  for (std::size_t i = 0; i < go.children_.size(); ++i) NotifyParentChanged(*go.children_[i]);
}

Mat4 Transform::localToWorldMatrix() const {
  if (stale_ & kMatrixStale) {
    // Applied from the right: scale, rotation, translation. With scale 2, no rotation and position
    // (5, 0, 0), the local point (1, 0, 0) lands on (7, 0, 0) in the parent's space.
    const Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.f), localScale_);
    const Transform* p = parent();
    world_ = p ? p->localToWorldMatrix() * local : local;
    stale_ &= static_cast<std::uint8_t>(~kMatrixStale);
  }
  return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
  if (stale_ & kInverseStale) {
    // The getter clears the matrix bit on its way, so a node starting at 15 goes to 14 there and
    // ends at 12.
    worldInverse_ = glm::inverse(localToWorldMatrix());
    stale_ &= static_cast<std::uint8_t>(~kInverseStale);
  }
  return worldInverse_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(worldToLocalMatrix() * Vec4(world, 1.f));
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vec3& world) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
  Report(Change::Pose);
}

Quat Transform::rotation() const {
  if (stale_ & kRotationStale) {
    const Transform* p = parent();
    worldRotation_ = p ? p->rotation() * localRotation_ : localRotation_;
    stale_ &= static_cast<std::uint8_t>(~kRotationStale);
  }
  return worldRotation_;
}

void Transform::setRotation(const Quat& world) {
  const Transform* p = parent();
  // The world rotation is parent * local, so the parent's inverse has to stand on the left;
  // quaternion products do not commute.
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
  Report(Change::Turn);
}

Vec3 Transform::lossyScale() const {
  if (stale_ & kScaleStale) {
    const Transform* p = parent();
    // A product per axis that leaves out rotations, so below a rotated, unevenly scaled parent it
    // only approximates the scale in the matrix.
    worldScale_ = p ? p->lossyScale() * localScale_ : localScale_;
    stale_ &= static_cast<std::uint8_t>(~kScaleStale);
  }
  return worldScale_;
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
  const Vec3 dir = worldTarget - position();
  if (glm::length(dir) < 1e-6f) return;
  setRotation(math::LookRotation(dir, up));
}

}  // namespace engine

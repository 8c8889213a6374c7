#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the tree of children.
// Every GameObject has exactly one Transform, its first component.
//
// A facility that keeps something derived from world poses (the physics broad phase keeps collider
// boxes) watches the transforms it depends on instead of recomputing everything each frame: a watched
// transform reports, through the watch hook, a pose set on it or on an ancestor, a new parent, and a
// new layer of its object.
//
// World poses are computed on demand and kept until this node or an ancestor changes, so asking an
// object deep in the tree for its position costs one step, not a walk to the root.
#include <cstdint>
#include <string_view>

#include "platform/math/Math.h"
#include "platform/object/Component.h"

namespace engine {

class Transform final : public Component {
 public:
  std::string TypeName() const override { return "Transform"; }

  // Watching. `Change` says what may have moved: Pose, Turn and Parent concern the whole subtree
  // below the reporting transform, Layer only its own object. Turn is a change of the reporting
  // transform's rotation alone: a point on its origin has not moved.
  enum class Change { Pose, Turn, Parent, Layer };
  using WatchHook = void (*)(void* context, Transform& changed, Change what);
  // One hook for the process, with the context it is called with (nullptr: nobody listens).
  static void SetWatchHook(WatchHook hook, void* context);
  static WatchHook watchHook();
  static void* watchContext();
  // Adds (or with a negative count removes) watches of this node; the counts are kept for subtrees.
  void AddWatches(int count);
  // Watches in this subtree, this node's own included.
  int watchesBelow() const { return watches_; }

  // Changes whenever the kept world pose is dropped (a pose set here or above, a new parent), and is
  // unique to this transform from its birth: a reader that keeps something made from the world
  // matrix (a renderer's drawn shapes) compares it instead of the matrix.
  std::uint64_t poseSerial() const { return poseSerial_; }

  // Tree.
  Transform* parent() const { return parent_; }
  Transform& root();
  // Moves this object under `newParent` (nullptr: a root of its scene). With worldPositionStays
  // the world pose is kept; otherwise the local pose is.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // A direct path below this node: "a/b/c".
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform& other) const;

  // Local pose.
  const Vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& v) {
    localPosition_ = v;
    Report(Change::Pose);
  }
  const Quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    Report(Change::Turn);
  }
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(const Vec3& v) {
    localScale_ = v;
    Report(Change::Pose);
  }
  Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
  void setLocalEulerAngles(const Vec3& deg) {
    localRotation_ = math::FromEuler(deg);
    Report(Change::Turn);
  }

  // World pose.
  Vec3 position() const;
  void setPosition(const Vec3& world);
  Quat rotation() const;
  void setRotation(const Quat& world);
  Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
  void setEulerAngles(const Vec3& deg) { setRotation(math::FromEuler(deg)); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * math::Forward; }
  Vec3 right() const { return rotation() * math::Right; }
  Vec3 up() const { return rotation() * math::Up; }

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

  void Translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
  void Rotate(const Vec3& eulerDegrees) { setLocalRotation(localRotation_ * math::FromEuler(eulerDegrees)); }
  void LookAt(const Vec3& worldTarget, const Vec3& up = math::Up);

 private:
  friend class GameObject;
  // Costs one test when nothing below is watched (and one when the kept world pose is already stale).
  void Report(Change what) {
    if (what != Change::Layer) InvalidateWorld();
    if (watches_ > 0) ReportToHook(what);
  }
  void ReportToHook(Change what);
  // Forgets the kept world pose here and below. A node whose kept pose is all stale has a subtree
  // that is all stale too (a kept pose is only computed from kept ancestors): the walk stops there.
  void InvalidateWorld() {
    if (stale_ != kAllStale) InvalidateWorldBelow();
  }
  void InvalidateWorldBelow();
  // OnTransformParentChanged to the components of `go` and its descendants.
  static void NotifyParentChanged(GameObject& go);

  enum StaleBits : std::uint8_t { kMatrixStale = 1, kInverseStale = 2, kRotationStale = 4, kScaleStale = 8, kAllStale = 15 };

  // What every pose read and write touches comes first, next to the component's own fields, so a
  // set or a read of a transform costs as few cache lines as it can; the kept world pose after it.
  int watches_ = 0;
  std::uint64_t poseSerial_ = NextPoseSerial();
  static std::uint64_t NextPoseSerial();
  mutable std::uint8_t stale_ = kAllStale;
  Transform* parent_ = nullptr;  // the parent object's transform, kept with the tree
  Vec3 localPosition_{0.f};
  Quat localRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale_{1.f};
  mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable Vec3 worldScale_{1.f};
  mutable Mat4 world_{1.f};
  mutable Mat4 worldInverse_{1.f};
};

}  // namespace engine

#pragma once
// Base of every behaviour attached to a GameObject, with the engine's lifecycle hooks.
//   Awake: when its object is created (or first activated);  Start: before its first Update;
//   Update / LateUpdate: each frame while active and enabled;  OnDestroy: when destroyed.
//
// The world calls Update and LateUpdate only on components that have them: the base versions
// tell the world, on their first call, that this component's class does not override them (so an
// override need not, and should not, call them).
#include <cstdint>
#include <string>

#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/object/Reflect.h"
#include "platform/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class ContentCheck;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return *transform_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Idle components leave the frame: with false, Update and LateUpdate stop being called (the
  // component costs the frame nothing) until true puts it back at its own place in the update
  // order, also in the frame under way when its turn is still to come. For a component whose
  // update has nothing to do in some state (a piled box, which only follows an anchor when
  // carried): it sleeps on entering that state, and what ends the state wakes it. Start, routines
  // and notifications are not affected.
  void SetUpdateEnabled(bool value);
  bool updateEnabled() const { return updateEnabled_; }

  // A small number for this component's class, the same for every component of it (ComponentCast).
  std::uint32_t classIndex() const {
    if (classIndex_ == kNoClassIndex) classIndex_ = ComputeClassIndex();
    return classIndex_;
  }

  // The class name used when the engine names objects after a component ("PoolMgr", "EventManager").
  virtual std::string TypeName() const;

  // The editor-set fields, for scene files, template copies and the inspector.
  virtual void reflect(FieldVisitor& visitor) {}
  // Instantiate, after the declared fields were copied and before the copy wakes: takes what code
  // set on `original` (of this same type) that `reflect` cannot declare, such as an object given
  // in code where content names a path.
  virtual void CopyUndeclaredFrom(const Component& original) {}
  // Content loading, once every field and reference of the load is set and before anything wakes:
  // refuses content the component cannot work with (check.Fail), which refuses the whole load.
  virtual void Validate(ContentCheck& check) {}

  // Runs `routine` until its first wait at once, then from the frame loop; it stops when this
  // component's object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool hasFocus) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}
  // Physics notifications.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other);
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  // This object or an ancestor was given a new parent (Transform::SetParent).
  virtual void OnTransformParentChanged() {}
  // A named animation event of an animator on this object.
  virtual void OnAnimationEvent(const std::string& eventName) {}

 private:
  friend class GameObject;
  friend class World;
  friend class PhysicsSystem;

  GameObject* owner_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's, kept here: most updates start by asking for it
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable ran without a matching OnDisable
  bool destroying_ = false;        // its OnDestroy is running or ran
  // Which per-frame lists of the world hold it, and the hooks its class turned out not to have.
  bool inStarts_ = false;
  bool inUpdates_ = false;
  bool inLateUpdates_ = false;
  bool updateEnabled_ = true;
  bool lacksUpdate_ = false;
  bool lacksLateUpdate_ = false;
  bool lacksTriggerStay_ = false;  // its class has no OnTriggerStay: the physics skips it
  static constexpr std::uint32_t kNoClassIndex = 0xffffffffu;
  std::uint32_t ComputeClassIndex() const;
  mutable std::uint32_t classIndex_ = kNoClassIndex;
  std::size_t updateSlot_ = static_cast<std::size_t>(-1);
  std::uint64_t updateOrder_ = 0;  // registration number: the update order
};

}  // namespace engine

/*
 * Turns changes of a component's switches into work for the current World, which holds the
 * per-frame lists and runs the routines. The setters store the flag first and then call the World,
 * so it sees the new state. The base hooks record that they were reached, which tells the World or
 * the physics that this component has no version of its own.
 */
#include "platform/object/Component.h"

#include <typeindex>
#include <unordered_map>

#include "platform/loop/World.h"
#include "platform/object/ComponentCast.h"
#include "platform/object/GameObject.h"
#include "platform/object/TypeName.h"

namespace engine {

Component::~Component() {
  // Owners delete components with their object; never leave a dangling slot in the frame loop.
  if (updateSlot_ != static_cast<std::size_t>(-1) && World::HasCurrent()) World::Current().UnregisterComponent(*this);
}

namespace detail {
std::uint32_t ComponentClassIndex(const std::type_info& type) {
  static auto* indices = new std::unordered_map<std::type_index, std::uint32_t>();  // never destroyed, as the tables
  // The size is read before the insertion: the first class gets 0, the second 1, and a class
  // already known keeps its number.
  return indices->try_emplace(std::type_index(type), static_cast<std::uint32_t>(indices->size())).first->second;
}
}  // namespace detail

// typeid sees the full class once construction is over; asked from a base constructor it would
// give that base, and classIndex() would cache it.
std::uint32_t Component::ComputeClassIndex() const { return detail::ComponentClassIndex(typeid(*this)); }


std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // On an inactive object the world's per-frame lists hold it neither way.
  if (!owner_ || !owner_->activeInHierarchy()) return;
  World& world = World::Current();
  if (value) {
    world.OnComponentActivated(*this);
  } else {
    world.Reschedule(*this);
    if (enabledNotified_) {
      // Cleared before the hook, so an OnDisable that deactivates its own object is not entered a
      // second time.
      enabledNotified_ = false;
      World::Guarded("OnDisable", [this] { OnDisable(); });
    }
  }
}

void Component::SetUpdateEnabled(bool value) {
  if (updateEnabled_ == value) return;
  updateEnabled_ = value;
  if (World::HasCurrent()) World::Current().Reschedule(*this);
}

void Component::Update() {
  lacksUpdate_ = true;
  if (World::HasCurrent()) World::Current().Reschedule(*this);
}

void Component::LateUpdate() {
  lacksLateUpdate_ = true;
  if (World::HasCurrent()) World::Current().Reschedule(*this);
}

void Component::OnTriggerStay(Collider&) { lacksTriggerStay_ = true; }

RoutineHandle Component::StartRoutine(Routine routine) { return World::Current().StartRoutine(std::move(routine), this); }

void Component::StopRoutine(const RoutineHandle& handle) { World::Current().StopRoutine(handle); }

void Component::StopAllRoutines() { World::Current().StopRoutinesOf(this); }

}  // namespace engine

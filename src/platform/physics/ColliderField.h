#pragma once
// A collider setting that decides where the collider reaches or what it meets (size, radius, centre,
// trigger flag). It reads like the plain value; assigning a different value tells the collider, so
// the physics broad phase refits the collider's box at the next step instead of recomputing every
// collider's box every step.
//
//   box->size = {2, 1, 2};          // noticed
//   Vec3 s = box->size;             // reads the value (or box->size.get())
//
// Only whole assignments exist: there is no way to change one component behind the collider's back.
#include "platform/object/Reflect.h"

namespace engine {

class Collider;

// Defined in Collider.cpp: tells the physics system that `collider` changed.
void NotifyColliderChanged(Collider& collider);

template <class T>
class ColliderField {
 public:
  ColliderField(Collider* owner, T value) : owner_(owner), value_(value) {}
  ColliderField(const ColliderField&) = delete;
  ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }
  ColliderField& operator=(const T& value) {
    if (!(value == value_)) {
      value_ = value;
      NotifyColliderChanged(*owner_);
    }
    return *this;
  }

  const T& get() const { return value_; }
  operator const T&() const { return value_; }
  friend bool operator==(const ColliderField& a, const T& b) { return a.value_ == b; }

 private:
  Collider* owner_;
  T value_;
};

// Scene files, template copies and the inspector go through the assignment, so they are noticed too.
template <class T>
void Field(FieldVisitor& v, const char* name, ColliderField<T>& field) {
  T value = field.get();
  Field(v, name, value);
  field = value;
}

}  // namespace engine

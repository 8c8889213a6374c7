#pragma once
// One declaration of a component's editor-set fields serves scene loading, template copies
// (Instantiate) and the debug inspector:
//
//   void reflect(engine::FieldVisitor& v) override {
//     engine::Field(v, "m_unlockPrice", m_unlockPrice);
//     engine::Field(v, "m_feedTraList", m_feedTraList);   // std::vector<Ref<Transform>>
//   }
//
// A FieldVisitor sees each field once, by name, through a typed Visit. Lists, nested plain
// structs (with their own `void reflect(FieldVisitor&)`), enums and references to world objects
// are visited through the small access objects below.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/Ref.h"

namespace engine {

class Object;
class FieldVisitor;

// Reads and writes a Ref<T> field without knowing T.
class RefAccess {
 public:
  virtual ~RefAccess() = default;
  virtual Object* Get() const = 0;
  // False when the object is not of the field's type.
  virtual bool Set(Object* target) = 0;
  virtual const char* TargetTypeName() const = 0;
};

// Grows, shrinks and visits the elements of a list field.
class ListAccess {
 public:
  virtual ~ListAccess() = default;
  virtual std::size_t Size() const = 0;
  virtual void Resize(std::size_t n) = 0;
  // Visits element i under the name "[i]".
  virtual void VisitElement(std::size_t i, FieldVisitor& visitor) = 0;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(const char* name, bool& value) = 0;
  virtual void Visit(const char* name, std::int32_t& value) = 0;
  virtual void Visit(const char* name, std::int64_t& value) = 0;
  virtual void Visit(const char* name, float& value) = 0;
  virtual void Visit(const char* name, double& value) = 0;
  virtual void Visit(const char* name, std::string& value) = 0;
  virtual void Visit(const char* name, Vec2& value) = 0;
  virtual void Visit(const char* name, Vec3& value) = 0;
  virtual void Visit(const char* name, Vec4& value) = 0;
  virtual void Visit(const char* name, Quat& value) = 0;
  // Enums travel as their integer value; `names` lists the enumerator names in value order when known.
  virtual void VisitEnum(const char* name, std::int32_t& value, const std::vector<std::string>& names) = 0;
  virtual void VisitRef(const char* name, RefAccess& ref) = 0;
  virtual void VisitList(const char* name, ListAccess& list) = 0;
  // A nested plain struct: `visitFields` visits its fields with this visitor.
  virtual void VisitStruct(const char* name, const std::function<void(FieldVisitor&)>& visitFields) = 0;
};

// Names for an enum's values in content, by specialising this (value order from 0).
template <class E>
struct EnumNames {
  static const std::vector<std::string>& Get() {
    static const std::vector<std::string> none;
    return none;
  }
};

template <class T>
class TypedRefAccess final : public RefAccess {
 public:
  explicit TypedRefAccess(Ref<T>& r) : ref_(r) {}
  Object* Get() const override { return ref_.get(); }
  bool Set(Object* target) override {
    if (!target) {
      ref_.Reset();
      return true;
    }
    T* typed = dynamic_cast<T*>(target);
    if (!typed) return false;
    ref_ = Ref<T>(typed);
    return true;
  }
  const char* TargetTypeName() const override { return typeid(T).name(); }

 private:
  Ref<T>& ref_;
};

template <class T>
void Field(FieldVisitor& v, const char* name, T& value);

template <class T>
class TypedListAccess final : public ListAccess {
 public:
  explicit TypedListAccess(std::vector<T>& list) : list_(list) {}
  std::size_t Size() const override { return list_.size(); }
  void Resize(std::size_t n) override { list_.resize(n); }
  void VisitElement(std::size_t i, FieldVisitor& visitor) override {
    const std::string name = "[" + std::to_string(i) + "]";
    Field(visitor, name.c_str(), list_[i]);
  }

 private:
  std::vector<T>& list_;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
void Field(FieldVisitor& v, const char* name, T& value) {
  if constexpr (std::is_enum_v<T>) {
    auto raw = static_cast<std::int32_t>(value);
    v.VisitEnum(name, raw, EnumNames<T>::Get());
    value = static_cast<T>(raw);
  } else if constexpr (IsRef<T>::value) {
    TypedRefAccess access(value);
    v.VisitRef(name, access);
  } else if constexpr (IsVector<T>::value) {
    TypedListAccess access(value);
    v.VisitList(name, access);
  } else if constexpr (std::is_same_v<T, int>) {
    v.Visit(name, static_cast<std::int32_t&>(value));
  } else if constexpr (requires(T& t, FieldVisitor& fv) { t.reflect(fv); }) {
    v.VisitStruct(name, [&value](FieldVisitor& inner) { value.reflect(inner); });
  } else {
    v.Visit(name, value);
  }
}

}  // namespace engine

#pragma once
// Reads a component's fields from content JSON through its `reflect` declaration.
//
// Two passes over the same JSON: Values sets every plain field, sizes the lists and clears the
// references given as null; References (once every object of the file exists) sets the references.
// A key the declaration does not have, or a value of the wrong kind, is a FieldError naming the
// field as "Type.m_field[2].m_inner".
//
// Values in content:
//   bool, integers, floats, strings   as JSON scalars (integers must be whole and in range, floats
//                                     within the float range)
//   Vec2 / Vec3 / Vec4                [x, y] / [x, y, z] / [x, y, z, w]
//   Quat                              [x, y, z] Euler degrees, or [x, y, z, w] as stored
//   enums                             the enumerator's name, or its integer value
//   lists                             JSON arrays;  nested structs: JSON objects
//   references                        null, "#id", "Path/To/Object", "Path/To/Object:Component",
//                                     or {"template": "templates/Feed"} (see ContentLoader.h)
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/object/Reflect.h"

namespace engine {

class Component;
class GameObject;

// What a reference in content names: an object and, optionally, a component type of it.
struct RefTarget {
  GameObject* object = nullptr;
  std::string component;  // empty: the object itself, else its first component the field accepts
};

// Turns a reference's JSON value into its target; throws std::runtime_error with the reason.
using RefResolver = std::function<RefTarget(const nlohmann::json& value)>;

// The name a component has in content (its registered name, else its class name).
std::string ContentTypeName(const Component& component);

// Points `ref` at `target` under the rule above; throws std::runtime_error when it does not fit.
void AssignRef(RefAccess& ref, const RefTarget& target);

class JsonFieldReader final : public FieldVisitor {
 public:
  enum class Pass { Values, References };

  // `fields` is a JSON object; `owner` prefixes field names in errors ("BoxCollider").
  JsonFieldReader(const nlohmann::json& fields, Pass pass, std::string owner, RefResolver resolver = {});

  // Runs the component's declaration over the JSON; throws FieldError.
  static void Read(Component& component, const nlohmann::json& fields, Pass pass, const RefResolver& resolver = {});

  // After the declaration ran: refuses keys it did not declare.
  void Finish();

  void Visit(const char* name, bool& value) override;
  void Visit(const char* name, std::int32_t& value) override;
  void Visit(const char* name, std::int64_t& value) override;
  void Visit(const char* name, float& value) override;
  void Visit(const char* name, double& value) override;
  void Visit(const char* name, std::string& value) override;
  void Visit(const char* name, Vec2& value) override;
  void Visit(const char* name, Vec3& value) override;
  void Visit(const char* name, Vec4& value) override;
  void Visit(const char* name, Quat& value) override;
  void VisitEnum(const char* name, std::int32_t& value, const std::vector<std::string>& names) override;
  void VisitRef(const char* name, RefAccess& ref) override;
  void VisitList(const char* name, ListAccess& list) override;
  void VisitStruct(const char* name, const std::function<void(FieldVisitor&)>& visitFields) override;

 private:
  struct Frame {
    const nlohmann::json* node;
    std::string path;
    std::set<std::string> used;
  };
  // The value of `name` in the current frame, or nullptr when content does not set it.
  const nlohmann::json* Find(const char* name);
  std::string PathOf(const char* name) const;
  [[noreturn]] void Fail(const char* name, const std::string& detail) const;
  [[noreturn]] void WrongKind(const char* name, const char* expected, const nlohmann::json& got) const;
  template <int N>
  void ReadFloats(const char* name, const nlohmann::json& j, float (&out)[N], const char* expected);
  void CheckUnused(const Frame& frame) const;

  Pass pass_;
  RefResolver resolver_;
  std::vector<Frame> frames_;
};

}  // namespace engine

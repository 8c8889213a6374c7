#pragma once
// Writes a component's fields as content JSON through its `reflect` declaration: what the
// inspector shows and what tools save. Reads back with JsonFieldReader (quaternions are written
// as [x, y, z, w] so nothing is lost on the way).
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/object/Reflect.h"

namespace engine {

class Component;

// How a reference is written; the default names the target by its path in its scene,
// "Root/Child" for an object and "Root/Child:Type" for a component.
using RefNamer = std::function<nlohmann::json(Object* target)>;

// The default path form of a reference target (null when there is none).
nlohmann::json ScenePathOf(Object* target);

class JsonFieldWriter final : public FieldVisitor {
 public:
  explicit JsonFieldWriter(RefNamer namer = ScenePathOf);

  static nlohmann::json Write(Component& component, const RefNamer& namer = ScenePathOf);
  const nlohmann::json& result() const { return root_; }

  void Visit(const char* name, bool& value) override { Put(name, value); }
  void Visit(const char* name, std::int32_t& value) override { Put(name, value); }
  void Visit(const char* name, std::int64_t& value) override { Put(name, value); }
  void Visit(const char* name, float& value) override { Put(name, value); }
  void Visit(const char* name, double& value) override { Put(name, value); }
  void Visit(const char* name, std::string& value) override { Put(name, value); }
  void Visit(const char* name, Vec2& value) override { Put(name, nlohmann::json::array({value.x, value.y})); }
  void Visit(const char* name, Vec3& value) override {
    Put(name, nlohmann::json::array({value.x, value.y, value.z}));
  }
  void Visit(const char* name, Vec4& value) override {
    Put(name, nlohmann::json::array({value.x, value.y, value.z, value.w}));
  }
  void Visit(const char* name, Quat& value) override {
    Put(name, nlohmann::json::array({value.x, value.y, value.z, value.w}));
  }
  void VisitEnum(const char* name, std::int32_t& value, const std::vector<std::string>& names) override;
  void VisitRef(const char* name, RefAccess& ref) override { Put(name, namer_(ref.Get())); }
  void VisitList(const char* name, ListAccess& list) override;
  void VisitStruct(const char* name, const std::function<void(FieldVisitor&)>& visitFields) override;

 private:
  void Put(const char* name, nlohmann::json value);

  RefNamer namer_;
  nlohmann::json root_ = nlohmann::json::object();
  std::vector<nlohmann::json*> stack_;
};

}  // namespace engine

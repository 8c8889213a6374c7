#pragma once
// The class name of a type without its namespace: "EventManager" for KV-less or namespaced types alike.
#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = ShortTypeName(typeid(T));
  return name;
}

}  // namespace engine

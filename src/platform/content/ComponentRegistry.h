#pragma once
// Component type names in content → factories. Registration is explicit (static libraries drop
// objects nobody refers to, so self-registering statics would silently vanish): the game calls
// RegisterEngineComponents() and registers its own types at start-up.
//
// Header only, so every module can offer a RegisterXComponents(ComponentRegistry&) without
// linking the content loader.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/object/Component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  // The registry the content loaders and Instantiate use.
  static ComponentRegistry& Global() {
    static ComponentRegistry registry;
    return registry;
  }

  // Registering a name or a type again replaces the earlier entry.
  template <class T>
  void Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    Add(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
  }

  void Add(std::string name, std::type_index type, Factory factory) {
    if (auto old = byName_.find(name); old != byName_.end()) nameOf_.erase(old->second.type);
    if (auto old = nameOf_.find(type); old != nameOf_.end()) byName_.erase(old->second.name);
    nameOf_.insert_or_assign(type, TypeEntry{name, factory});
    byName_.insert_or_assign(std::move(name), Entry{type, std::move(factory)});
  }

  bool Has(std::string_view name) const { return byName_.find(name) != byName_.end(); }

  // A new component of that type name, or nullptr when the name is not registered.
  std::unique_ptr<Component> Create(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.factory();
  }

  // A new component of the exact type of `like`, or nullptr when that type is not registered
  // (copies look the type up, not its name).
  std::unique_ptr<Component> CreateLike(const Component& like) const {
    auto it = nameOf_.find(typeid(like));
    return it == nameOf_.end() ? nullptr : it->second.factory();
  }

  // The registered name of a component's exact type, or nullptr.
  const std::string* NameOf(const Component& component) const { return NameOf(typeid(component)); }
  const std::string* NameOf(std::type_index type) const {
    auto it = nameOf_.find(type);
    return it == nameOf_.end() ? nullptr : &it->second.name;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : byName_) out.push_back(name);
    return out;
  }

 private:
  struct Entry {
    std::type_index type;
    Factory factory;
  };
  std::map<std::string, Entry, std::less<>> byName_;
  struct TypeEntry {
    std::string name;
    Factory factory;
  };
  std::unordered_map<std::type_index, TypeEntry> nameOf_;
};

}  // namespace engine

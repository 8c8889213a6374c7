#pragma once
// The objects of one content file (a scene, or one template copy) and the names they go by in it.
//
// An object entry:
//   {"id": "rack1", "name": "Rack", "tag": "Untagged", "layer": 0, "active": true,
//    "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "parent": "#areas",                      (only at the top level; otherwise nest in "children")
//    "components": [{"type": "BoxCollider", "enabled": true, "fields": {"m_size": [1, 1, 1]}}],
//    "children": [ ...entries... ]}
// A template copy:
//   {"template": "templates/Egg", "name": "Egg1", "id": ..., "tag"/"layer"/"active"/"transform": ...,
//    "parent": ..., "overrides": {":EggBase": {"m_level": 2}, "Model:MeshView": {...}, "Model": {"active": false}}}
//
// References are resolved after every object of the file exists, against this file's names.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/JsonFieldReader.h"

namespace engine {

class ContentBuilder;
class GameObject;
class Transform;
class Component;

class ContentFileBuild {
 public:
  ContentFileBuild(ContentBuilder& builder, std::string file);

  // Builds an entry (and everything below it) under `parent`; `parentPath` is its parent's path
  // in this file ("" for a top-level entry).
  GameObject* BuildEntry(const nlohmann::json& entry, Transform& parent, const std::string& parentPath);
  // Applies "parent" entries, then sets every reference. Refuses what does not resolve.
  void Complete();

  const std::string& file() const { return file_; }

 private:
  struct FieldBlock {
    Component* component;
    const nlohmann::json* fields;
    std::string objectPath;
  };
  struct PendingParent {
    GameObject* object;
    const nlohmann::json* value;
    std::string objectPath;
  };

  GameObject* BuildObject(const nlohmann::json& entry, Transform& parent, const std::string& parentPath);
  GameObject* BuildPlacement(const nlohmann::json& entry, Transform& parent, const std::string& parentPath);
  void ReadProperties(GameObject& go, const nlohmann::json& entry, const std::string& path);
  void AddComponents(GameObject& go, const nlohmann::json& list, const std::string& path);
  void ApplyOverride(GameObject& instance, const std::string& key, const nlohmann::json& value,
                     const std::string& instancePath);
  void ReadValues(Component& c, const nlohmann::json& fields, const std::string& objectPath);
  void Register(GameObject& go, const nlohmann::json& entry, const std::string& path, bool topLevel);

  // "#id", "Path/To/Object" or either followed by ":Component".
  RefTarget Resolve(const nlohmann::json& value);
  GameObject* FindPath(const std::string& path) const;
  static GameObject* FindBelow(GameObject& from, const std::string& relativePath, const std::string& whole);

  [[noreturn]] void Fail(const std::string& object, const std::string& field, const std::string& detail) const;

  ContentBuilder& builder_;
  std::string file_;
  std::vector<std::pair<std::string, GameObject*>> roots_;  // top-level entries by their name in the file
  std::unordered_map<std::string, GameObject*> ids_;
  std::vector<FieldBlock> blocks_;
  std::vector<PendingParent> parents_;
};

}  // namespace engine

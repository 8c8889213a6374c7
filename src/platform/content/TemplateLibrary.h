#pragma once
// The templates a scene's content refers to ({"template": "templates/Feed"} as a reference value):
// one built copy of each, kept below an inactive root "[Templates]" of the scene, so the copy never
// wakes or updates and goes away with the scene. Code copies it with Instantiate.
#include <map>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace engine {

class TemplateLibrary final : public Component {
 public:
  static constexpr const char* kRootName = "[Templates]";

  // The library of the scene new objects go to, or nullptr when it has none yet.
  static TemplateLibrary* Find();
  // The library of that scene, made on demand (the bool tells whether it was just made).
  static std::pair<TemplateLibrary*, bool> FindOrCreate();

  GameObject* Get(const std::string& templateFile) const;
  void Add(const std::string& templateFile, GameObject& prototype) { prototypes_[templateFile] = Ref<GameObject>(&prototype); }

 private:
  std::map<std::string, Ref<GameObject>> prototypes_;
};

}  // namespace engine

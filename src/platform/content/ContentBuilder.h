#pragma once
// One run of building content into the world: a scene file's objects or a template copy.
// Everything is built under a StagingArea, checked (Component::Validate, see ContentCheck.h) and
// moved out only when the whole run succeeded; a refused run leaves nothing behind (not even the
// template copies it added to the library).
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/StagingArea.h"

namespace engine {

class TemplateLibrary;

class ContentBuilder {
 public:
  ContentBuilder();
  ~ContentBuilder();

  // The built roots of a scene file, moved out as roots of the scene new objects go to.
  std::vector<GameObject*> BuildScene(const std::string& file);
  // A copy of a template file moved out under `parent`.
  GameObject* BuildTemplateCopy(const std::string& templatePath, Transform* parent);

  // --- used by the file builds of this run ---
  // The parsed file (kept for the run; a file read again with the same text is not parsed again);
  // refuses a missing file or a syntax error.
  const nlohmann::json& Document(const std::string& file);
  // Builds a complete copy of a template (its own references resolved) under `parent`.
  GameObject* BuildTemplate(const std::string& templatePath, Transform& parent);
  // The library copy of a template that content refers to, built on first use.
  GameObject* Prototype(const std::string& templatePath);
  Transform& staging() const { return staging_.transform(); }

  // "templates/Egg" and "templates/Egg.json" both name the file "templates/Egg.json".
  static std::string TemplateFile(std::string_view templatePath);

 private:
  StagingArea staging_;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> documents_;
  std::vector<std::string> templateStack_;  // templates being built, to refuse one that contains itself
  // Runs every component's check: the library copies this run added, then what it staged as `file`.
  void Validate(const std::string& file);

  struct AddedPrototype {
    std::string file;
    Ref<GameObject> object;
  };
  std::vector<AddedPrototype> addedPrototypes_;
  Ref<GameObject> createdLibrary_;
  bool committed_ = false;
};

}  // namespace engine

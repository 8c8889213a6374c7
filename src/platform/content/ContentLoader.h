#pragma once
// Content files into the world. Paths are relative to the content root (Content::Root()).
//
// Scene file  ("scenes/<name>.json"):     {"objects": [ object entries ]}
// Template file ("templates/<name>.json"): {"root": object entry}
// The entries are described in ContentFileBuild.h and content/README.md.
//
// A file with a syntax error, an unknown component type, a field of the wrong type or a reference
// that does not resolve is refused as a whole with one ContentError naming the file, the object and
// the field; nothing of it reaches the game. So is a file whose lists and objects nest deeper than
// 256 levels, or a path that leads outside the content root, and so is content that a component's
// own check refuses (Component::Validate, see ContentCheck.h). Built objects are checked, and wake,
// only after every field and reference of the file is set.
#include <string_view>
#include <vector>

#include "platform/object/GameObject.h"

namespace engine {

// Builds a scene file's objects as roots of the scene new objects go to (the scene being loaded,
// else the active one). Throws ContentError.
std::vector<GameObject*> LoadSceneFile(std::string_view file);

// Builds a copy of a template ("templates/Egg") under `parent` (a root of the active scene when
// nullptr). Throws ContentError.
GameObject* InstantiateTemplate(std::string_view templatePath, Transform* parent = nullptr);

}  // namespace engine

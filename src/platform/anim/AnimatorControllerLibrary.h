#pragma once
// Where animators find their controllers by the path set in content ("animators/FeedMachine.json"):
// controllers registered by code under that path, or files below the content root, read once.
// Every new World starts with an empty library (the content root stays).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"

namespace engine {

class AnimatorControllerLibrary {
 public:
  static void Register(const std::string& path, std::shared_ptr<const AnimatorController> controller);
  // The controller at `path`; throws AnimatorControllerError (naming the file) when it is missing or bad.
  static std::shared_ptr<const AnimatorController> Load(const std::string& path);
};

}  // namespace engine

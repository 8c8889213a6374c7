#include "platform/anim/AnimatorControllerLibrary.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/loop/World.h"
#include "platform/storage/resources/Content.h"

namespace engine {

namespace {
struct Library {
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
};

Library& Get() {
  static Library library;
  static const bool reset = [] {
    RegisterWorldReset([] { Get().controllers.clear(); });
    return true;
  }();
  (void)reset;
  return library;
}
}  // namespace

void AnimatorControllerLibrary::Register(const std::string& path, std::shared_ptr<const AnimatorController> controller) {
  Get().controllers[path] = std::move(controller);
}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Load(const std::string& path) {
  Library& lib = Get();
  if (auto it = lib.controllers.find(path); it != lib.controllers.end()) return it->second;
  const std::filesystem::path file = Content::PathOf(path);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AnimatorControllerError(file.string() + ": the animator controller file can't be read");
  std::ostringstream text;
  text << in.rdbuf();
  auto controller = AnimatorController::FromText(text.str(), file.string());
  lib.controllers[path] = controller;
  return controller;
}

}  // namespace engine

/*
 * Keeps controllers in one process-wide map keyed by content path. Load answers from the map when
 * it can, so a controller given to Register takes the place of a file at the same path; otherwise
 * it reads and parses the file and remembers the result.
 */
#include "platform/anim/AnimatorControllerLibrary.h"

#include <map>
#include <optional>

#include "platform/loop/World.h"
#include "platform/storage/files/ReadCaps.h"
#include "platform/storage/files/ReadWholeFile.h"
#include "platform/storage/resources/Content.h"

namespace engine {

namespace {
struct Library {
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
};

Library& Get() {
  static Library library;
  // A static initializer runs once, so the reset is registered a single time, on first use.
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
  std::optional<std::string> text;
  try {
    text = storage::ReadWholeFile(file, storage::kMaxContentFileBytes);
  } catch (const storage::FileError& e) {
    throw AnimatorControllerError(e.what());  // names the file and why it is refused
  }
  if (!text) throw AnimatorControllerError(file.string() + ": the animator controller file can't be read");
  auto controller = AnimatorController::FromText(*text, file.string());
  // Stored only after parsing succeeded, so a failed load is tried afresh on the next call.
  lib.controllers[path] = controller;
  return controller;
}

}  // namespace engine

/*
 * Maps a scene name to its JSON file and answers false when that file does not exist, which leaves
 * errors inside an existing file to travel as exceptions.
 */
#include "platform/content/ContentScenes.h"

#include <system_error>

#include "platform/content/ContentLoader.h"
#include "platform/storage/resources/Content.h"

namespace engine {

SceneSource ContentSceneSource() {
  return [](const std::string& name, Scene&) {
    const std::string file = "scenes/" + name + ".json";
    // With an error code a failed file query yields false instead of throwing, so it counts as a
    // missing scene.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(Content::PathOf(file), ec)) return false;
    LoadSceneFile(file);
    return true;
  };
}

void UseContentScenes(SceneManager& scenes) { scenes.SetSceneSource(ContentSceneSource()); }

}  // namespace engine

#pragma once
// Where the game's content lives: scenes, templates, built tables. Paths given to the content
// loaders and to Resources are relative to this root ("scenes/Farm.json", "Data/ITEMS").
//
// The root is a setting: the game or a test sets it; until then it is the first "content" folder
// found next to the executable or up to three folders above it (the build tree keeps its
// executables in subfolders and its content at the top), else the content folder the build names
// (where there is no executable file to start from: the browser build).
#include <filesystem>
#include <string_view>

namespace engine {

class Content {
 public:
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  // The file of a content path; an empty path when the name is absolute or climbs out of the
  // root with "..", so that nothing outside the content root is ever read as content.
  static std::filesystem::path PathOf(std::string_view relative);
  // The root as found without a setting: from the program's folder (empty when the platform has
  // none), else the build's content folder.
  static std::filesystem::path FindRoot(const std::filesystem::path& programDir, const std::filesystem::path& builtIn);
};

}  // namespace engine

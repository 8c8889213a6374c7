#pragma once
// Where the game's content lives: scenes, templates, built tables. Paths given to the content
// loaders and to Resources are relative to this root ("scenes/Farm.json", "Data/ITEMS").
//
// The root is a setting: the game or a test sets it; until then it is the first "content" folder
// found next to the executable or up to three folders above it (the build tree keeps its
// executables in subfolders and its content at the top).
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
};

}  // namespace engine

#pragma once
// Resources by path under the content root: the raw bytes of a file ("Data/ITEMS", the built
// table files) or its text. Absent or unreadable files read as nothing; one that is there but
// cannot be read (a folder, a FIFO, a device, a file above storage::kMaxContentFileBytes, no
// permission) also logs one warning naming it and why.
//
// Sprite atlases are in SpriteAtlas.h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
 public:
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
  static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace engine

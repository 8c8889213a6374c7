#pragma once
// Sprites by atlas and sprite name, from the sprite atlases among the game's resources.
#include <optional>
#include <string_view>

#include "platform/storage/resources/SpriteAtlas.h"

namespace KV {

class ImageHelper {
 public:
  // Loads the atlas (once per run) and returns its sprite of that name; nothing when either is missing.
  static std::optional<engine::Sprite> GetSprite(std::string_view atlasName, std::string_view spriteName);
};

}  // namespace KV

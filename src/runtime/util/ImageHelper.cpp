/*
 * Hands the sprite lookup straight to SpriteAtlases and keeps no state here.
 */
#include "runtime/util/ImageHelper.h"

namespace KV {

std::optional<engine::Sprite> ImageHelper::GetSprite(std::string_view atlasName, std::string_view spriteName) {
  return engine::SpriteAtlases::FindSprite(atlasName, spriteName);
}

}  // namespace KV

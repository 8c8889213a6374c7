/*
 * Resolves a sprite name to a GL texture and a UV rectangle, loading pictures on first use. Find
 * asks the atlases for the sprite and Load for its picture, each with its own cache, so sprites of
 * one atlas share a texture. Misses are cached too, so a file that appears later is not picked up
 * by the same object.
 */
#include "render/ui/SpriteTextures.h"

#include <stb/stb_image.h>

#include "platform/storage/resources/Content.h"
#include "platform/storage/resources/SpriteAtlas.h"
#include "render/gl/GlApi.h"

namespace render {

SpriteTextures::~SpriteTextures() {
  for (auto& [name, picture] : pictures_)
    if (picture.texture) gl::DeleteTextures(1, &picture.texture);
}

// The reference stays valid as more pictures load, because std::map does not move its elements.
const SpriteTextures::Picture& SpriteTextures::Load(const std::string& image) {
  auto it = pictures_.find(image);
  if (it != pictures_.end()) return it->second;
  Picture picture;
  const std::filesystem::path file = engine::Content::PathOf(image);
  int channels = 0;
  std::error_code ec;
  if (!file.empty() && std::filesystem::is_regular_file(file, ec))
    if (unsigned char* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4)) {
      gl::GenTextures(1, &picture.texture);
      gl::BindTexture(GL_TEXTURE_2D, picture.texture);
      gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
      gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
      // GL's default minifying filter expects mipmaps; without this line the texture would be
      // incomplete, as none are made.
      gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      stbi_image_free(pixels);
    }
  return pictures_.emplace(image, picture).first->second;
}

std::optional<SpriteTexture> SpriteTextures::Find(const std::string& sprite) {
  auto it = sprites_.find(sprite);
  if (it != sprites_.end()) return it->second;
  std::optional<SpriteTexture> found;
  if (const auto s = engine::SpriteAtlases::FindSprite(sprite)) {
    const Picture& picture = Load(s->image);
    if (picture.texture && picture.width > 0 && picture.height > 0) {
      const glm::vec2 size(static_cast<float>(picture.width), static_cast<float>(picture.height));
      // Pixels become fractions of the picture: x 64, y 0, w 64, h 32 in a 256 by 128 picture
      // gives uvMin (0.25, 0) and uvMax (0.5, 0.25).
      found = SpriteTexture{picture.texture, glm::vec2(s->rect.x, s->rect.y) / size,
                            glm::vec2(s->rect.x + s->rect.w, s->rect.y + s->rect.h) / size};
    }
  }
  return sprites_.emplace(sprite, found).first->second;
}

}  // namespace render

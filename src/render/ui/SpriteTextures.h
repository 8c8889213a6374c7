#pragma once
// The atlas pictures behind Image sprites, as GL textures: each atlas image is read once (PNG,
// through stb) and kept. A sprite whose atlas has no picture (or no such sprite) has no texture;
// the painter then draws the sprite's vector look or a plain rectangle.
#include <map>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace render {

struct SpriteTexture {
  unsigned texture = 0;
  glm::vec2 uvMin{0.f};  // the sprite's rectangle in the texture, v running down the picture
  glm::vec2 uvMax{1.f};
};

class SpriteTextures {
 public:
  SpriteTextures() = default;
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  std::optional<SpriteTexture> Find(const std::string& sprite);

 private:
  struct Picture {
    unsigned texture = 0;  // 0: the image is missing or unreadable
    int width = 0;
    int height = 0;
  };
  const Picture& Load(const std::string& image);

  std::map<std::string, std::optional<SpriteTexture>, std::less<>> sprites_;
  std::map<std::string, Picture, std::less<>> pictures_;
};

}  // namespace render

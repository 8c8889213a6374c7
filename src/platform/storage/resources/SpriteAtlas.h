#pragma once
// Sprite atlases: one image and the named rectangles cut from it, described by
// "atlases/<name>.json" under the content root:
//
//   { "image": "atlases/Icons.png", "width": 256, "height": 256,
//     "sprites": { "coin": { "x": 0, "y": 0, "w": 64, "h": 64 } } }
//
// A sprite is named "atlas/sprite" where the game names one in a single text (Image::sprite()).
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class AtlasError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SpriteRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Sprite {
  std::string atlas;
  std::string name;
  std::string image;  // content path of the atlas image
  SpriteRect rect;
};

class SpriteAtlas {
 public:
  // Reads an atlas description; throws AtlasError naming the file and the field when it is malformed.
  static SpriteAtlas FromText(std::string_view text, const std::string& name, const std::string& file);

  const std::string& name() const { return name_; }
  const std::string& image() const { return image_; }
  std::optional<Sprite> Find(std::string_view sprite) const;
  std::size_t size() const { return sprites_.size(); }

 private:
  std::string name_;
  std::string image_;
  int width_ = 0;
  int height_ = 0;
  std::map<std::string, SpriteRect, std::less<>> sprites_;
};

class SpriteAtlases {
 public:
  // The atlas of that name, read once per world; nullptr (and one warning) when it is missing or malformed.
  static std::shared_ptr<const SpriteAtlas> Load(std::string_view atlas);
  // A sprite by atlas and sprite name, or by one "atlas/sprite" text.
  static std::optional<Sprite> FindSprite(std::string_view atlas, std::string_view sprite);
  static std::optional<Sprite> FindSprite(std::string_view qualifiedName);
};

}  // namespace engine

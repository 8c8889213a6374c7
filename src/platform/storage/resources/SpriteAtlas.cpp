/*
 * Turns JSON atlas descriptions into named rectangles and looks sprites up in them. A lookup goes
 * through Load, which asks the current world's cache first and otherwise reads the text and has
 * FromText check it. FromText reports a malformed description by throwing; Load turns that into a
 * warning and a null atlas, so FindSprite gives nullopt for a bad atlas just as for an unknown
 * sprite.
 */
#include "platform/storage/resources/SpriteAtlas.h"

#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/loop/World.h"
#include "platform/storage/resources/Resources.h"

namespace engine {

namespace {

// Sizes and offsets stay well inside int, so that x + w cannot overflow in the bounds check.
constexpr std::int64_t kMaxPixels = 1 << 20;

int ReadInt(const nlohmann::json& obj, const char* key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number_integer())
    throw AtlasError(where + ": field '" + key + "' must be an integer");
  // The parser stores non-negative integers as unsigned. Read as signed, 18446744073709551615
  // would turn into -1 and pass, so each kind is compared in its own type. A value written as 64.0
  // was already refused above as no integer.
  const bool inRange = it->is_number_unsigned() ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxPixels)
                                                : std::abs(it->get<std::int64_t>()) <= kMaxPixels;
  if (!inRange) throw AtlasError(where + ": field '" + key + "' is out of range (at most " + std::to_string(kMaxPixels) + ")");
  return it->get<int>();
}

// Per world, like every other loaded content.
class AtlasCache final : public System {
 public:
  // A null pointer marks an atlas that failed to load, unlike a name that was never tried.
  // std::less<> lets a string_view be looked up without building a string.
  std::map<std::string, std::shared_ptr<const SpriteAtlas>, std::less<>> atlases;
};

}  // namespace

SpriteAtlas SpriteAtlas::FromText(std::string_view text, const std::string& name, const std::string& file) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // parse_error derives from json::exception, so its handler has to stand first to be reached.
    throw AtlasError(file + ": not valid JSON (byte " + std::to_string(e.byte) + ")");
  } catch (const nlohmann::json::exception& e) {
    throw AtlasError(file + ": not valid JSON (" + e.what() + ")");  // a number too large for a double
  }
  if (!doc.is_object()) throw AtlasError(file + ": the atlas must be a JSON object");
  SpriteAtlas atlas;
  atlas.name_ = name;
  auto image = doc.find("image");
  if (image == doc.end() || !image->is_string()) throw AtlasError(file + ": field 'image' must be a text");
  atlas.image_ = image->get<std::string>();
  atlas.width_ = ReadInt(doc, "width", file);
  atlas.height_ = ReadInt(doc, "height", file);
  auto sprites = doc.find("sprites");
  if (sprites == doc.end() || !sprites->is_object()) throw AtlasError(file + ": field 'sprites' must be an object");
  for (const auto& [spriteName, value] : sprites->items()) {
    const std::string where = file + ": sprite '" + spriteName + "'";
    if (!value.is_object()) throw AtlasError(where + ": must be an object");
    SpriteRect r{ReadInt(value, "x", where), ReadInt(value, "y", where), ReadInt(value, "w", where),
                 ReadInt(value, "h", where)};
    // Touching the edge is allowed: in a 256 wide image x = 192 with w = 64 passes, x = 193 does
    // not.
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > atlas.width_ || r.y + r.h > atlas.height_)
      throw AtlasError(where + ": the rectangle lies outside the atlas image");
    atlas.sprites_.emplace(spriteName, r);
  }
  return atlas;
}

std::optional<Sprite> SpriteAtlas::Find(std::string_view sprite) const {
  auto it = sprites_.find(sprite);
  if (it == sprites_.end()) return std::nullopt;
  // Holds copies of the names and the rectangle, so a Sprite stays valid after its atlas is gone.
  return Sprite{name_, it->first, image_, it->second};
}

std::shared_ptr<const SpriteAtlas> SpriteAtlases::Load(std::string_view atlas) {
  auto& cache = World::Current().GetSystem<AtlasCache>().atlases;
  // A remembered failure returns here too, as nullptr, without another read or warning.
  if (auto it = cache.find(atlas); it != cache.end()) return it->second;
  const std::string path = "atlases/" + std::string(atlas) + ".json";
  std::shared_ptr<const SpriteAtlas> loaded;
  if (auto text = Resources::LoadText(path)) {
    try {
      loaded = std::make_shared<const SpriteAtlas>(SpriteAtlas::FromText(*text, std::string(atlas), path));
    } catch (const AtlasError& e) {
      Log::Warning(e.what());
    }
  } else {
    Log::Warning("Sprite atlas '" + std::string(atlas) + "' not found (" + path + ")");
  }
  // Remember failures too: one warning per atlas, not one per frame.
  cache.emplace(std::string(atlas), loaded);
  return loaded;
}

std::optional<Sprite> SpriteAtlases::FindSprite(std::string_view atlas, std::string_view sprite) {
  auto loaded = Load(atlas);
  return loaded ? loaded->Find(sprite) : std::nullopt;
}

std::optional<Sprite> SpriteAtlases::FindSprite(std::string_view qualifiedName) {
  // Splits at the last slash because an atlas name may contain slashes itself: "ui/Icons/coin" is
  // sprite "coin" of "atlases/ui/Icons.json". A sprite whose own name has a slash can only be
  // reached through the overload with two names.
  const auto slash = qualifiedName.rfind('/');
  if (slash == std::string_view::npos) return std::nullopt;
  return FindSprite(qualifiedName.substr(0, slash), qualifiedName.substr(slash + 1));
}

}  // namespace engine

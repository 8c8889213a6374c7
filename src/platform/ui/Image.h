#pragma once
// A picture: a sprite named "atlas/sprite" (resolved by the renderer through the sprite atlases),
// tinted by the colour. A Filled image shows fillAmount (0..1) of itself.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };

template <>
struct EnumNames<ImageType> {
  static const std::vector<std::string>& Get() {
    static const std::vector<std::string> names{"Simple", "Sliced", "Tiled", "Filled"};
    return names;
  }
};

class Image : public Graphic {
 public:
  const std::string& sprite() const { return m_sprite; }
  void setSprite(std::string name) { m_sprite = std::move(name); }
  ImageType type() const { return m_type; }
  void setType(ImageType t) { m_type = t; }
  float fillAmount() const { return m_fillAmount; }
  void setFillAmount(float v) { m_fillAmount = std::clamp(v, 0.f, 1.f); }

  void reflect(FieldVisitor& v) override {
    Graphic::reflect(v);
    Field(v, "m_sprite", m_sprite);
    Field(v, "m_type", m_type);
    Field(v, "m_fillAmount", m_fillAmount);
  }

 private:
  std::string m_sprite;
  ImageType m_type = ImageType::Simple;
  float m_fillAmount = 1.f;
};

}  // namespace engine

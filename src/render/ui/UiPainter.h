#pragma once
// Paints a UiSnapshot into an ImGui draw list: images from their atlas picture, their vector
// look, or a plain rectangle; texts in the UI font, centred in their rectangle and wrapped to its
// width, with a soft shadow under light texts so they read over the farm.
#include <string>

#include <glm/glm.hpp>

struct ImDrawList;

namespace render {

class SpriteTextures;
class UiFonts;
class UiSnapshot;
struct UiItem;

class UiPainter {
 public:
  UiPainter(UiFonts& fonts, SpriteTextures& textures) : fonts_(fonts), textures_(textures) {}

  // `screenHeight` turns the engine's screen points (y up) into ImGui's (y down).
  void Paint(const UiSnapshot& snapshot, ImDrawList& list, float screenHeight);

  // The text without rich-text tags (<color=...>, </color>, <b>, <i>, <size=...>), as shown.
  static std::string StripTags(const std::string& text);

 private:
  void PaintImage(const UiItem& item, ImDrawList& list, float screenHeight);
  void PaintText(const UiItem& item, ImDrawList& list, float screenHeight);

  UiFonts& fonts_;
  SpriteTextures& textures_;
  std::string shown_;  // the text being painted, reused
};

}  // namespace render

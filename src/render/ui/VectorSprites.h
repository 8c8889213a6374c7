#pragma once
// The look of the game's UI sprites drawn as vector shapes, for atlases shipped without a picture:
// rounded panels and buttons that keep round corners at any size, the joystick's ring and knob,
// a coin and small pictograms for the upgrade buttons. Sprites are matched by their name within
// the atlas ("UIIcons/Button" is "Button").
#include <string_view>

#include <glm/glm.hpp>

struct ImDrawList;

namespace render {

// Paints `sprite` into the box [min, max] (ImGui pixels, y down) tinted by `tint`; false when the
// sprite has no vector look (the caller draws a plain rectangle instead).
bool PaintVectorSprite(ImDrawList& list, std::string_view sprite, glm::vec2 min, glm::vec2 max, glm::vec4 tint);

}  // namespace render

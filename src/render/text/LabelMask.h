#pragma once
// Where world labels may not be drawn: over the HUD. The UI is painted after the world, but its
// panels are see-through, so a price label behind the coin counter reads across its figures.
// A label whose box on screen touches a HUD box is left out for that frame.
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace render {

struct UiItem;

struct ScreenBox {  // pixels of the drawable, origin bottom-left
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};
  bool Overlaps(const ScreenBox& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
};

class LabelMask {
 public:
  // The HUD's boxes this frame: the images the UI paints (in the engine's screen pixels, scaled to
  // the drawable's), leaving out a backdrop that covers most of the screen (a panel dimming the
  // farm behind it) and what is invisible.
  void Collect(std::span<const UiItem> items, glm::vec2 screen, glm::vec2 drawable);
  void Clear() { boxes_.clear(); }
  void Add(const ScreenBox& box) { boxes_.push_back(box); }
  std::span<const ScreenBox> boxes() const { return boxes_; }

  bool Covers(const ScreenBox& label) const;
  // The screen box of a quad in the world (its corners) through `viewProjection` into `viewport`
  // (x, y, width, height in drawable pixels); nothing when a corner is behind the camera.
  static bool ProjectQuad(std::span<const glm::vec3, 4> corners, const glm::mat4& viewProjection,
                          const glm::ivec4& viewport, ScreenBox& out);

 private:
  std::vector<ScreenBox> boxes_;  // kept from frame to frame
};

}  // namespace render

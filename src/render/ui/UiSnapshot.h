#pragma once
// What the UI shows this frame, read from the canvases of the loaded scenes: every image and text
// of an enabled canvas, on an active object, in the order they are drawn. Canvases seen through a
// camera come first, overlays last; a higher sorting order is drawn over a lower one; within a
// canvas what comes later in the hierarchy is drawn over what comes earlier (as the event system
// hit-tests them).
//
// Positions are the engine's screen pixels (origin bottom-left). The vectors are kept from frame
// to frame.
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Canvas;
class Component;
class GameObject;
class SceneManager;
}  // namespace engine

namespace render {

struct UiItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  // The widget's rectangle on screen: bottom-left, bottom-right, top-right, top-left.
  glm::vec2 corners[4]{};
  glm::vec4 color{1.f};
  // Image: "atlas/sprite" or empty, and how much of it shows (a Filled image; 1 otherwise),
  // filling from the left.
  std::string sprite;
  float fill = 1.f;
  // Text: the text and its line height in screen pixels.
  std::string text;
  float fontPixels = 0.f;

  glm::vec2 Min() const;
  glm::vec2 Max() const;
};

class UiSnapshot {
 public:
  void Collect(const engine::SceneManager& scenes);
  // The same from the root canvases already found (in the scenes' order), so a frame that walks
  // the scenes for the world walks them once.
  void Collect(std::span<engine::Canvas* const> rootCanvases);
  // Whether the renderer paints `component` as a root canvas: an enabled Canvas at a root.
  static engine::Canvas* AsRootCanvas(engine::Component& component);
  std::span<const UiItem> items() const { return {items_.data(), count_}; }

 private:
  void SortAndCollect();
  void CollectCanvas(engine::Canvas& canvas);
  void Visit(const engine::GameObject& go, engine::Canvas& root);
  UiItem& Next();

  std::vector<UiItem> items_;
  std::size_t count_ = 0;  // items_ beyond this are spare, kept for their text buffers
  std::vector<engine::Canvas*> canvases_;
};

}  // namespace render

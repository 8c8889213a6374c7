/*
 * Flattens the live canvases into a list of images and texts in paint order. Both Collect
 * overloads fill `canvases_` and hand over to SortAndCollect, which orders the canvases and has
 * Visit walk each one's objects. Visit projects every shown widget to screen pixels and stores it
 * in an item from Next. Items and canvas pointers stay in members between calls, so their memory
 * is reused.
 */
#include "render/ui/UiSnapshot.h"

#include <algorithm>
#include <typeinfo>

#include "platform/math/StableSort.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace render {

glm::vec2 UiItem::Min() const { return glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3])); }
glm::vec2 UiItem::Max() const { return glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3])); }

// Reuses a spare item when there is one; clearing its strings normally keeps their buffers. Kind,
// corners and colour still hold old values, so the caller must set them. The reference lasts only
// until the list next grows.
UiItem& UiSnapshot::Next() {
  if (count_ == items_.size()) items_.emplace_back();
  UiItem& item = items_[count_++];
  item.sprite.clear();
  item.text.clear();
  item.fill = 1.f;
  item.fontPixels = 0.f;
  return item;
}

// Adds an object's own graphics before those of its children, so children paint over their parent.
// `root` stays the same all the way down, and its camera projects nested canvases too.
void UiSnapshot::Visit(const engine::GameObject& go, engine::Canvas& root) {
  if (!go.activeInHierarchy()) return;
  // A disabled canvas hides everything below it, nested canvases included.
  if (const auto* canvas = go.GetComponent<engine::Canvas>(); canvas && !canvas->enabled()) return;
  if (engine::UIRect* rect = go.GetComponent<engine::UIRect>()) {
    for (const auto& component : go.components()) {
      auto* graphic = dynamic_cast<engine::Graphic*>(component.get());
      if (!graphic || !graphic->enabled()) continue;
      const auto* image = dynamic_cast<const engine::Image*>(graphic);
      const auto* text = dynamic_cast<const engine::Text*>(graphic);
      if (!image && !text) continue;
      if (text && text->text().empty()) continue;
      const engine::Rect r = rect->rect();
      const glm::mat4 toWorld = go.transform().localToWorldMatrix();
      const engine::Camera* camera = root.eventCamera();
      glm::vec2 corners[4];
      const glm::vec2 local[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
      for (int i = 0; i < 4; ++i)
        corners[i] = engine::RectUtility::WorldToScreenPoint(camera, glm::vec3(toWorld * glm::vec4(local[i], 0.f, 1.f)));
      UiItem& item = Next();
      std::copy(std::begin(corners), std::end(corners), std::begin(item.corners));
      item.color = graphic->color();
      if (image) {
        item.kind = UiItem::Kind::Image;
        item.sprite.assign(image->sprite());
        if (image->type() == engine::ImageType::Filled) item.fill = image->fillAmount();
      } else {
        item.kind = UiItem::Kind::Text;
        item.text.assign(text->text());
        // Screen pixels per canvas unit where the widget is: its own scale and the canvas's.
        const float unitsHigh = std::max(r.height, 1e-4f);
        // The left edge's length, which stays right for a rotated widget. A font size of 20 in a
        // rectangle 50 units high that covers 100 pixels gives 20 * 100 / 50 = 40 pixels.
        const float pixelsHigh = glm::length(corners[3] - corners[0]);
        item.fontPixels = static_cast<float>(text->fontSize()) * (r.height > 0.f ? pixelsHigh / unitsHigh : 0.f);
      }
    }
  }
  for (const auto& child : go.children()) Visit(*child, root);
}

void UiSnapshot::CollectCanvas(engine::Canvas& canvas) { Visit(canvas.gameObject(), canvas); }

engine::Canvas* UiSnapshot::AsRootCanvas(engine::Component& component) {
  // The exact type: cheaper than a cast, and nothing derives from Canvas.
  if (typeid(component) != typeid(engine::Canvas)) return nullptr;
  auto& canvas = static_cast<engine::Canvas&>(component);
  return canvas.enabled() && canvas.isRootCanvas() ? &canvas : nullptr;
}

void UiSnapshot::Collect(const engine::SceneManager& scenes) {
  canvases_.clear();
  scenes.VisitObjects(false, [this](const engine::GameObject& go) {
    // The first Canvas of an object is the one that counts.
    for (const auto& c : go.components())
      if (typeid(*c) == typeid(engine::Canvas)) {
        if (engine::Canvas* canvas = AsRootCanvas(*c)) canvases_.push_back(canvas);
        // Stops even when this Canvas was turned down, so a second one on the object is not tried.
        break;
      }
    return true;
  });
  SortAndCollect();
}

// The pointers must not be null and must outlive the call; whether each is a root is not tested
// again here.
void UiSnapshot::Collect(std::span<engine::Canvas* const> rootCanvases) {
  canvases_.assign(rootCanvases.begin(), rootCanvases.end());
  SortAndCollect();
}

void UiSnapshot::SortAndCollect() {
  count_ = 0;
  // Camera canvases sort before overlays whatever their order: a camera canvas at 5 still comes
  // before an overlay at 0. The sort must be stable, so that canvases with equal orders keep the
  // order they were found in.
  engine::StableSort(canvases_.begin(), canvases_.end(), [](engine::Canvas* a, engine::Canvas* b) {
    const bool overlayA = a->eventCamera() == nullptr, overlayB = b->eventCamera() == nullptr;
    if (overlayA != overlayB) return overlayB;
    return a->sortingOrder() < b->sortingOrder();
  });
  for (engine::Canvas* canvas : canvases_) CollectCanvas(*canvas);
}

}  // namespace render

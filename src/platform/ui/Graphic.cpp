/*
 * Finds the rectangle and outermost canvas of a graphic and tests screen points against them,
 * using that canvas's event camera.
 */
#include "platform/ui/Graphic.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/UIRect.h"

namespace engine {

UIRect* Graphic::rectTransform() const { return gameObject().GetComponent<UIRect>(); }

Canvas* Graphic::canvas() const {
  Canvas* root = nullptr;
  // Starts at the graphic's own object, so a canvas there counts too; later matches replace nearer
  // ones.
  for (const GameObject* go = &gameObject(); go; go = go->parentObject())
    if (Canvas* c = go->GetComponent<Canvas>()) root = c;
  return root;
}

bool Graphic::ContainsScreenPoint(Vec2 screen) const {
  UIRect* rect = rectTransform();
  Canvas* root = canvas();
  // Without a rectangle or a canvas, no point hits.
  if (!rect || !root) return false;
  return RectUtility::RectangleContainsScreenPoint(*rect, screen, root->eventCamera());
}

void Graphic::reflect(FieldVisitor& v) {
  Field(v, "m_color", m_color);
  Field(v, "m_raycastTarget", m_raycastTarget);
}

}  // namespace engine

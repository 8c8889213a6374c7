#pragma once
// Something a canvas draws: a colour and whether it catches the pointer (raycastTarget). Only
// graphics catch the pointer; a button is pressed through the graphic on it or below it.
// A graphic needs a UIRect on its object for its area and a Canvas above it to be seen.
#include "platform/math/Math.h"
#include "platform/object/Component.h"

namespace engine {

class Canvas;
class UIRect;

class Graphic : public Component {
 public:
  Vec4 color() const { return m_color; }
  void setColor(Vec4 v) { m_color = v; }
  bool raycastTarget() const { return m_raycastTarget; }
  void setRaycastTarget(bool v) { m_raycastTarget = v; }

  UIRect* rectTransform() const;
  // The root canvas this graphic is drawn on, or nullptr.
  Canvas* canvas() const;
  // Whether the screen point falls inside this graphic's rectangle.
  bool ContainsScreenPoint(Vec2 screen) const;

  void reflect(FieldVisitor& v) override;

 private:
  Vec4 m_color{1.f, 1.f, 1.f, 1.f};
  bool m_raycastTarget = true;
};

}  // namespace engine

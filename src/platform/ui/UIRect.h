#pragma once
// The rectangle of a widget inside its parent's rectangle (a RectTransform): anchors (fractions of
// the parent's rectangle), the pivot (a fraction of its own), the offset of the pivot from the
// anchors (anchoredPosition) and the size beyond the anchors' span (sizeDelta). Units are canvas
// units: screen pixels divided by the canvas's scale factor.
//
// The layout drives the object's Transform: its local position is the pivot's place relative to
// the parent's pivot. Moving the Transform (a tween) moves the widget too: the next layout adopts
// the new place as anchoredPosition.
#include <cstdint>

#include "platform/camera/Rect.h"
#include "platform/math/Math.h"
#include "platform/object/Component.h"

namespace engine {

class UIRect : public Component {
 public:
  Vec2 anchorMin() const { return m_anchorMin; }
  void setAnchorMin(Vec2 v) {
    m_anchorMin = v;
    LayoutChanged();
  }
  Vec2 anchorMax() const { return m_anchorMax; }
  void setAnchorMax(Vec2 v) {
    m_anchorMax = v;
    LayoutChanged();
  }
  Vec2 pivot() const { return m_pivot; }
  void setPivot(Vec2 v) {
    m_pivot = v;
    LayoutChanged();
  }
  Vec2 sizeDelta() const { return m_sizeDelta; }
  void setSizeDelta(Vec2 v) {
    m_sizeDelta = v;
    LayoutChanged();
  }
  Vec2 anchoredPosition();
  void setAnchoredPosition(Vec2 v);

  // This widget's rectangle in its own local space (relative to its pivot).
  Rect rect() const;
  // The parent's rectangle in the parent's local space; an empty rectangle at the parent's pivot
  // when the parent is not a widget.
  Rect parentRect() const;
  UIRect* parentRectTransform() const;

  // Brings this widget's and its ancestors' Transforms up to date with the layout (and the root
  // canvas with the screen). The conversions call it; the canvas runs it for every widget when
  // the layout changed, and for a widget whose Transform was moved.
  void Layout();

  // Counts every change that can move widgets other than the one changed: a rectangle's setting,
  // a widget made, destroyed, switched on or off or given a new parent. Canvases lay out all their
  // widgets again when it moved on; the screen's size and the canvas's scale they check themselves.
  static std::uint64_t layoutVersion();
  static void LayoutChanged();

  ~UIRect() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;
  void reflect(FieldVisitor& v) override;

 private:
  friend class Canvas;
  // The pivot's place in the parent's local space that anchoredPosition is measured from.
  Vec2 AnchorReference() const;
  void PlaceTransform();

  Vec2 m_anchorMin{0.5f, 0.5f};
  Vec2 m_anchorMax{0.5f, 0.5f};
  Vec2 m_anchoredPosition{0.f, 0.f};
  Vec2 m_sizeDelta{100.f, 100.f};
  Vec2 m_pivot{0.5f, 0.5f};
  bool placed_ = false;   // the Transform has been placed at least once
  Vec3 placedLocal_{0.f};  // where the layout last put the Transform
};

}  // namespace engine

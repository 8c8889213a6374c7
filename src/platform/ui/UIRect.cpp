/*
 * Works out a widget's rectangle from its parent's and writes the resulting place to the object's
 * Transform. rect() climbs the parents without changing anything, while Layout() climbs to the
 * root canvas and then places Transforms on the way back down. Changes bump one counter shared by
 * all widgets, so a single edit marks every layout as out of date.
 */
#include "platform/ui/UIRect.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {
std::uint64_t g_layoutVersion = 0;
}  // namespace

std::uint64_t UIRect::layoutVersion() { return g_layoutVersion; }
void UIRect::LayoutChanged() { ++g_layoutVersion; }

UIRect::~UIRect() { LayoutChanged(); }
void UIRect::OnEnable() { LayoutChanged(); }
void UIRect::OnDisable() { LayoutChanged(); }
void UIRect::OnTransformParentChanged() { LayoutChanged(); }

UIRect* UIRect::parentRectTransform() const {
  const GameObject* parent = gameObject().parentObject();
  return parent ? parent->GetComponent<UIRect>() : nullptr;
}

Rect UIRect::parentRect() const {
  if (const UIRect* parent = parentRectTransform()) return parent->rect();
  return {};
}

Rect UIRect::rect() const {
  const Rect parent = parentRect();
  // Anchors 0 and 1 in a parent 800 wide with a sizeDelta of -20 give a width of 780; a pivot of
  // 0.5 then puts the left edge at -390.
  const Vec2 size = (m_anchorMax - m_anchorMin) * parent.size() + m_sizeDelta;
  return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vec2 UIRect::AnchorReference() const {
  const Rect parent = parentRect();
  const Vec2 lo = parent.min() + m_anchorMin * parent.size();
  const Vec2 hi = parent.min() + m_anchorMax * parent.size();
  return lo + (hi - lo) * m_pivot;
}

void UIRect::PlaceTransform() {
  Transform& t = transform();
  Vec3 local = t.localPosition();
  // Someone else moved the Transform since the last layout: that is the widget's new place.
  if (placed_ && local != placedLocal_) m_anchoredPosition = Vec2(local) - AnchorReference();
  const Vec2 xy = AnchorReference() + m_anchoredPosition;
  local.x = xy.x;
  local.y = xy.y;
  t.setLocalPosition(local);
  // The exact value written is kept, so that a later difference means an outside move.
  placedLocal_ = local;
  placed_ = true;
}

void UIRect::Layout() {
  if (Canvas* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    canvas->FitToScreen();
    return;
  }
  // Ancestors go first, so the root canvas is fitted before this widget measures against its
  // parent.
  if (UIRect* parent = parentRectTransform()) parent->Layout();
  PlaceTransform();
}

Vec2 UIRect::anchoredPosition() {
  Layout();
  return m_anchoredPosition;
}

void UIRect::setAnchoredPosition(Vec2 v) {
  // Takes in any pending Transform move first; otherwise PlaceTransform would adopt that move and
  // overwrite v.
  Layout();
  m_anchoredPosition = v;
  PlaceTransform();
  LayoutChanged();
}

void UIRect::Awake() {
  LayoutChanged();
  Layout();
}

void UIRect::reflect(FieldVisitor& v) {
  LayoutChanged();  // loading and copying write the fields through here
  if (placed_) Layout();  // anchoredPosition must say where the widget is now, not where it started
  Field(v, "m_anchorMin", m_anchorMin);
  Field(v, "m_anchorMax", m_anchorMax);
  Field(v, "m_anchoredPosition", m_anchoredPosition);
  Field(v, "m_sizeDelta", m_sizeDelta);
  Field(v, "m_pivot", m_pivot);
}

}  // namespace engine

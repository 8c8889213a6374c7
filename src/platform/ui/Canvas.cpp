/*
 * Ties a canvas to the screen and keeps the widgets below it laid out. Awake makes sure there is a
 * UIRect and fits a root canvas; from then on LateUpdate on a root decides between a full layout
 * pass and a cheap one that touches only moved widgets. Nested canvases do neither and are handled
 * as widgets of their root. The render mode selects the event camera and pixel area, on which both
 * the fitting and the point conversions rest.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/camera/Screen.h"
#include "platform/object/GameObject.h"
#include "platform/object/LiveList.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/RectUtility.h"

namespace engine {

Canvas::Canvas() { LiveList<Canvas>::Add(this); }
Canvas::~Canvas() { LiveList<Canvas>::Remove(this); }
const std::vector<Canvas*>& Canvas::Live() { return LiveList<Canvas>::All(); }

bool Canvas::isRootCanvas() const {
  for (const GameObject* go = gameObject().parentObject(); go; go = go->parentObject())
    if (go->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // Keeps climbing after a match, so the last canvas found, the outermost, wins.
  for (const GameObject* go = gameObject().parentObject(); go; go = go->parentObject())
    if (Canvas* c = go->GetComponent<Canvas>()) root = c;
  return root;
}

Camera* Canvas::eventCamera() const {
  switch (m_renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    // May be null when no camera is set; FitToScreen then takes its overlay branch.
    case RenderMode::ScreenSpaceCamera:
      return m_worldCamera.get();
    case RenderMode::WorldSpace:
      return m_worldCamera ? m_worldCamera.get() : Camera::main();
  }
  return nullptr;
}

Rect Canvas::pixelRect() const {
  if (m_renderMode == RenderMode::ScreenSpaceCamera)
    if (const Camera* camera = m_worldCamera.get()) return camera->pixelRect();
  return {0.f, 0.f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Canvas::scaleFactor() const {
  const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
  return scaler ? scaler->ScaleFor(pixelRect().size()) : 1.f;
}

// Adds the UIRect on first use, so even a lookup can change the object.
UIRect& Canvas::rectTransform() {
  if (UIRect* r = gameObject().GetComponent<UIRect>()) return *r;
  return *gameObject().AddComponent<UIRect>();
}

void Canvas::FitToScreen() {
  UIRect& r = rectTransform();
  if (m_renderMode == RenderMode::WorldSpace) {
    r.PlaceTransform();
    return;
  }
  const Rect px = pixelRect();
  const float scale = scaleFactor();
  // Anchors and pivot collapse to the centre, so the size delta is the whole size. A 540x960 pixel
  // area at scale 0.5 gives 1080x1920 canvas units.
  r.m_anchorMin = r.m_anchorMax = r.m_pivot = Vec2(0.5f);
  r.m_anchoredPosition = Vec2(0.f);
  r.m_sizeDelta = px.size() / scale;

  Transform& t = transform();
  if (const Camera* camera = eventCamera()) {
    const Transform& ct = camera->transform();
    const float worldHeight = camera->orthographic()
                                  ? 2.f * camera->orthographicSize()
                                  : 2.f * m_planeDistance * std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
    t.setPosition(ct.position() + ct.forward() * m_planeDistance);
    t.setRotation(ct.rotation());
    // World units per canvas unit, making the canvas height fill the view: orthographic size 5
    // gives world height 10, and over 1920 units that is about 0.0052. A zero height falls back to
    // 1 instead of dividing by zero.
    const float unit = r.m_sizeDelta.y > 0.f ? worldHeight / r.m_sizeDelta.y : 1.f;
    t.setLocalScale(Vec3(unit));
  } else {
    t.setPosition({px.center().x, px.center().y, 0.f});
    t.setRotation(math::Identity);
    t.setLocalScale(Vec3(scale));
  }
  // Recorded so that LayoutChanged does not take this placement for a move made by someone else.
  r.placedLocal_ = t.localPosition();
  r.placed_ = true;
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) {
  Vec2 local{0.f};
  RectUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screen, eventCamera(), local);
  return local;
}

// Two cameras can be involved: this one projects the world point to the screen, then the canvas's
// own event camera brings it onto the canvas.
Vec2 Canvas::WorldToCanvasPoint(const Vec3& world, const Camera* camera) {
  if (!camera) camera = Camera::main();
  return ScreenToCanvasPoint(RectUtility::WorldToScreenPoint(camera, world));
}

void Canvas::LayoutAll() {
  rectTransform().Layout();
  // Taken out while in use, should a layout ever lay out this canvas again.
  std::vector<UIRect*> rects = std::move(layoutRects_);
  gameObject().GetComponentsInChildren(rects);
  for (UIRect* r : rects) r->Layout();
  layoutRects_ = std::move(rects);
}

void Canvas::Awake() {
  rectTransform();
  // A nested canvas is a widget of the canvas above it: its authored rectangle stays.
  if (isRootCanvas()) FitToScreen();
}

void Canvas::LayoutChanged() {
  UIRect& root = rectTransform();
  const Vec2 sizeBefore = root.m_sizeDelta;
  root.Layout();
  if (!laidOut_ || layoutVersion_ != UIRect::layoutVersion() || root.m_sizeDelta != sizeBefore) {
    LayoutAll();
    // Read after the pass, so version changes made while laying out do not trigger another full
    // pass next frame.
    layoutVersion_ = UIRect::layoutVersion();
    laidOut_ = true;
    return;
  }
  // Nothing that places widgets changed: a widget stays where the last layout put it unless its
  // Transform was moved since (a tween), which the layout adopts as its new place.
  for (UIRect* r : layoutRects_)
    if (r->transform().localPosition() != r->placedLocal_) r->Layout();
}

void Canvas::OnEnable() { UIRect::LayoutChanged(); }

void Canvas::LateUpdate() {
  if (isRootCanvas()) LayoutChanged();
}

void Canvas::reflect(FieldVisitor& v) {
  Field(v, "m_renderMode", m_renderMode);
  Field(v, "m_worldCamera", m_worldCamera);
  Field(v, "m_planeDistance", m_planeDistance);
  Field(v, "m_sortingOrder", m_sortingOrder);
}

}  // namespace engine

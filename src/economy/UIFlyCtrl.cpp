/*
 * Start makes the icon pool and OnDestroy removes it by the name kept from InitPool. In between,
 * each request takes an icon and converts its points in steps: world to canvas units, back to
 * world points on the canvas plane, then into the local space of the icon's parent. Without a
 * template, a game manager or a free icon, no flight takes place.
 */
#include "economy/UIFlyCtrl.h"

#include <string>

#include "core/GameMgr.h"
#include "economy/UIFly.h"
#include "platform/object/GameObject.h"
#include "runtime/pool/PoolManager.h"
#include "runtime/pool/PoolMgr.h"
#include "runtime/util/Tools.h"

namespace {

// Null without a game manager; both callers check the result before using it.
PoolMgr* Pools() {
  GameMgr* game = GameMgr::Instance();
  return game ? game->poolMgr() : nullptr;
}

}  // namespace

void UIFlyCtrl::Init() {
  InitOther();
  InitPool();
}

void UIFlyCtrl::InitOther() {
  if (engine::UIRect* target = m_targetRectTra.get()) m_initTargetPos = target->anchoredPosition();
}

void UIFlyCtrl::InitPool() {
  const UIFly* icon = m_uiMoneyFly.get();
  if (!icon) return;
  PoolMgr* pools = Pools();
  if (!pools) return;
  pools->CreatePool(icon, m_parent.get(), kPoolSize);
  // Stays empty when no pool was asked for, which is how OnDestroy knows there is nothing to
  // remove.
  m_poolName = icon->gameObject().name();
}

UIFly* UIFlyCtrl::GetUIMoneyFly() {
  const UIFly* icon = m_uiMoneyFly.get();
  if (!icon) return nullptr;
  PoolMgr* pools = Pools();
  return pools ? pools->GetPoolObj(icon) : nullptr;
}

void UIFlyCtrl::SetMoneyFly(const engine::Vec3& fromPos) {
  const engine::Vec2 from = Utils::Tools::WorldToCanvas(fromPos, m_canvasRect.get());
  Fly(CanvasToWorld(from), TargetWorld());
}

void UIFlyCtrl::SetMoneyFly(const engine::Vec3& fromPos, const engine::Vec3& endPos) {
  const engine::Vec2 from = Utils::Tools::WorldToCanvas(fromPos, m_canvasRect.get());
  const engine::Vec2 to = Utils::Tools::WorldToCanvas(endPos, m_canvasRect.get());
  Fly(CanvasToWorld(from), CanvasToWorld(to));
}

void UIFlyCtrl::Fly(const engine::Vec3& from, const engine::Vec3& to) {
  UIFly* icon = GetUIMoneyFly();
  if (!icon) return;
  // The flight is a local move: both ends in the space of the node the icon lives under.
  const engine::Transform* under = icon->transform().parent();
  // Under an unrotated, unscaled parent at world (100, 0, 0), the point (130, 20, 0) becomes (30,
  // 20, 0). Without a parent, local and world are the same.
  const auto local = [under](const engine::Vec3& world) { return under ? under->InverseTransformPoint(world) : world; };
  // Placed before the flight starts, since the jump runs from wherever the icon stands.
  icon->transform().setLocalPosition(local(from));
  icon->SetFlyToTarget(local(to));
}

engine::Vec3 UIFlyCtrl::CanvasToWorld(engine::Vec2 canvasPoint) const {
  const engine::UIRect* canvas = m_canvasRect.get();
  const engine::Vec3 point(canvasPoint, 0.f);
  // Goes through the canvas transform, so its position, rotation and scale all count. Without a
  // canvas the units pass through unchanged as world coordinates.
  return canvas ? canvas->transform().TransformPoint(point) : point;
}

engine::Vec3 UIFlyCtrl::TargetWorld() const {
  engine::UIRect* target = m_targetRectTra.get();
  // Without the counter, the anchored position stored at Init stands in, read as a canvas point;
  // it is (0, 0) if there was no counter then either.
  if (!target) return CanvasToWorld(m_initTargetPos);
  // The counter's place now, through its layout, wherever it sits below the canvas.
  target->Layout();
  return target->transform().position();
}

void UIFlyCtrl::Start() { Init(); }

void UIFlyCtrl::OnDestroy() {
  // The icons go with this scene: a pool left registered would hand out destroyed objects.
  if (!m_poolName.empty()) Utils::PoolManager::RemovePool<UIFly>(m_poolName);
}

void UIFlyCtrl::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_uiMoneyFly", m_uiMoneyFly);
  engine::Field(v, "m_targetRectTra", m_targetRectTra);
  engine::Field(v, "m_target02RectTra", m_target02RectTra);
  engine::Field(v, "m_canvasRect", m_canvasRect);
  engine::Field(v, "m_parent", m_parent);
}

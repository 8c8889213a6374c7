#pragma once
// One slot of a rack's feed store: the slot's own feed object (taken from the pool at start-up and
// kept for the rack's life), its world position, and whether a feed lies there or flies to it.
// A slot is free when both flags are false.
#include "goods/Feed.h"
#include "platform/math/Math.h"
#include "platform/object/Ref.h"

class AreaRackFeedItem {
 public:
  AreaRackFeedItem() = default;
  AreaRackFeedItem(Feed* itemFeed, const engine::Vec3& itemPos) : m_itemFeed(itemFeed), m_itemPos(itemPos) {}

  engine::Ref<Feed> m_itemFeed;

  const engine::Vec3& ItemPos() const { return m_itemPos; }
  bool IsMoveComplete() const { return m_isMoveComplete; }
  void IsMoveComplete(bool value) { m_isMoveComplete = value; }
  bool IsMoving() const { return m_isMoving; }
  void IsMoving(bool value) { m_isMoving = value; }
  bool IsFree() const { return !m_isMoveComplete && !m_isMoving; }

 private:
  engine::Vec3 m_itemPos{0.f};
  bool m_isMoveComplete = false;
  bool m_isMoving = false;
};

#pragma once
// One place of a feed machine's store: the place's own feed object (taken from the pool at start-up
// and kept for the machine's life), its world position, whether a feed has landed there and whether
// one is flying to it. A place is free when both flags are false: a new feed never aims at a place
// another feed is still flying to.
#include "goods/Feed.h"
#include "platform/math/Math.h"
#include "platform/object/Ref.h"

class AreaPickFeedItem {
 public:
  AreaPickFeedItem() = default;
  AreaPickFeedItem(Feed* itemFeed, const engine::Vec3& itemPos) : m_itemFeed(itemFeed), m_itemPos(itemPos) {}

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

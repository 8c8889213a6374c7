#pragma once
// One place of a feed machine's store: the place's own feed object (taken from the pool at start-up
// and kept for the machine's life), its world position, and whether a feed has landed there. Unlike
// a rack's slot it has no mark for a feed still flying to it.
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

 private:
  engine::Vec3 m_itemPos{0.f};
  bool m_isMoveComplete = false;
};

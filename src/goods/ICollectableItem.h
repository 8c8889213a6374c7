#pragma once
// A good that can ride on a carrier's pile (feed sacks and egg boxes): it follows a stack anchor at
// a height above it, with a lag that grows with its place in the pile, so a carried pile sways.
#include <utility>

namespace engine {
class Transform;
}
namespace StackFollow {
class PileStep;
}

class ICollectableItem {
 public:
  virtual ~ICollectableItem() = default;

  // The height this item adds to a pile.
  virtual float Thickness() const = 0;
  // Its current height above the anchor.
  virtual float FollowOffsetHeight() const = 0;
  virtual void FollowOffsetHeight(float value) = 0;
  // The anchor to follow, the height above it, and (pile capacity, place in the pile from 0 at the
  // bottom) for the lag.
  virtual void SetUpdatePos(engine::Transform* targetTra, float offsetHeight, std::pair<int, int> offsetMsg) = 0;
  // One frame of following, called by the carrier for each item of its pile: moves the item when
  // it follows the step's anchor, else leaves it alone. Goods do not follow by themselves.
  virtual void StepFollow(StackFollow::PileStep& step) = 0;
};

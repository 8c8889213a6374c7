/*
 * Computes the lag and applies one follow step; it holds no state, so each caller keeps its own
 * factor and height.
 */
#include "goods/StackFollow.h"

#include "platform/math/Math.h"

namespace StackFollow {

float LerpSpeed(float minLerpSpeed, float maxLerpSpeed, int capacity, int index) {
  if (capacity <= 0) return maxLerpSpeed;
  // With min 0.2, max 0.8 and capacity 6, place 2 gets 0.8 - 0.1 * 2 = 0.6.
  return maxLerpSpeed - (maxLerpSpeed - minLerpSpeed) / static_cast<float>(capacity) * static_cast<float>(index);
}

float Factor(bool useMin, bool useMax, float minLerpSpeed, float maxLerpSpeed, float followLerpSpeed) {
  // Min wins when both flags are set.
  const float f = useMin ? minLerpSpeed : (useMax ? maxLerpSpeed : followLerpSpeed);
  return engine::math::Clamp01(f);
}

void Step(engine::Transform& item, const engine::Transform& anchor, float offsetHeight, float factor) {
  const engine::Vec3 place = anchor.position() + engine::math::Up * offsetHeight;
  item.setPosition(engine::math::Lerp(item.position(), place, factor));
  item.setRotation(anchor.rotation());
}

}  // namespace StackFollow

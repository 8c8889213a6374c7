#pragma once
// The follow step that feed sacks and egg boxes share: each frame an item on a pile moves a fixed
// fraction of the way to its place above the anchor and takes the anchor's rotation. The fraction
// is per frame, not scaled by the frame time; the bottom item follows fastest.
#include "platform/object/Transform.h"

namespace StackFollow {

// The lag factor of place `index` in a pile of `capacity`: max at the bottom, falling by
// (max - min) / capacity per place. A pile without capacity has no places to lag: max.
float LerpSpeed(float minLerpSpeed, float maxLerpSpeed, int capacity, int index);

// The factor used this frame (forced to min or max when asked), clamped to [0, 1].
float Factor(bool useMin, bool useMax, float minLerpSpeed, float maxLerpSpeed, float followLerpSpeed);

// Moves `item` by `factor` of the way to the anchor's position raised by `offsetHeight` and gives
// it the anchor's rotation.
void Step(engine::Transform& item, const engine::Transform& anchor, float offsetHeight, float factor);

}  // namespace StackFollow

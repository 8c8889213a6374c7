#pragma once
// The follow step that feed sacks and egg boxes share: each frame an item on a pile moves a fixed
// fraction of the way to its place above the anchor and takes the anchor's rotation. The fraction
// is per frame, not scaled by the frame time; the bottom item follows fastest.
//
// A carrier steps its whole pile at once (PileStep): the anchor's pose is read once for the pile,
// the rotation every item takes is worked out once per parent, and an item whose pose would not
// change is not touched, so a pile at rest costs no transform work.
#include "platform/object/Transform.h"

namespace StackFollow {

// The lag factor of place `index` in a pile of `capacity`: max at the bottom, falling by
// (max - min) / capacity per place. A pile without capacity has no places to lag: max.
float LerpSpeed(float minLerpSpeed, float maxLerpSpeed, int capacity, int index);

// The factor used this frame (forced to min or max when asked), clamped to [0, 1].
float Factor(bool useMin, bool useMax, float minLerpSpeed, float maxLerpSpeed, float followLerpSpeed);

// One frame of a pile following `anchor`; made by the carrier for each frame's step.
class PileStep {
 public:
  explicit PileStep(const engine::Transform& anchor);

  const engine::Transform& anchor() const { return *anchor_; }

  // Moves `item` by `factor` of the way to the anchor's position raised by `offsetHeight` and gives
  // it the anchor's rotation: the same values as setting its world position and rotation.
  void Move(engine::Transform& item, float offsetHeight, float factor);

 private:
  const engine::Transform* anchor_;
  engine::Vec3 position_;
  engine::Quat rotation_;
  // Worked out once for the items' parent (the goods' pool): its matrices, and the local rotation
  // (before normalising) that gives the anchor's rotation under it.
  void Under(const engine::Transform* parent);
  const engine::Transform* parent_ = nullptr;
  bool haveParent_ = false;
  engine::Mat4 toWorld_{1.f};
  engine::Mat4 toParent_{1.f};
  engine::Quat turn_{1.f, 0.f, 0.f, 0.f};
  engine::Quat turnNormalised_{1.f, 0.f, 0.f, 0.f};
};

// One item alone: a pile of one.
void Step(engine::Transform& item, const engine::Transform& anchor, float offsetHeight, float factor);

}  // namespace StackFollow

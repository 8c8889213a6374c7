/*
 * Works out how far a piled item moves in one frame and writes the result as a local pose.
 * LerpSpeed gives a place its lag, Factor picks and clamps the fraction, and PileStep::Move
 * applies it. Under must run first in each Move, because it fills the matrices and rotation used
 * there.
 */
#include "goods/StackFollow.h"

#include <cstring>

#include "platform/math/Math.h"

namespace StackFollow {

namespace {
// Bit for bit: -0 and 0 are different poses to keep.
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

float LerpSpeed(float minLerpSpeed, float maxLerpSpeed, int capacity, int index) {
  if (capacity <= 0) return maxLerpSpeed;
  // With min 0.2, max 1 and capacity 4, place 3 gives 1 - 0.2 * 3 = 0.4; min itself would be
  // reached only at index 4.
  return maxLerpSpeed - (maxLerpSpeed - minLerpSpeed) / static_cast<float>(capacity) * static_cast<float>(index);
}

float Factor(bool useMin, bool useMax, float minLerpSpeed, float maxLerpSpeed, float followLerpSpeed) {
  // Min wins when both flags are set.
  const float f = useMin ? minLerpSpeed : (useMax ? maxLerpSpeed : followLerpSpeed);
  return engine::math::Clamp01(f);
}

PileStep::PileStep(const engine::Transform& anchor)
    : anchor_(&anchor), position_(anchor.position()), rotation_(anchor.rotation()) {}

void PileStep::Under(const engine::Transform* parent) {
  // haveParent_ is needed because a null parent equals the initial parent_, and its rotation would
  // otherwise never be worked out.
  if (haveParent_ && parent == parent_) return;
  parent_ = parent;
  haveParent_ = true;
  if (parent) {
    toWorld_ = parent->localToWorldMatrix();
    toParent_ = parent->worldToLocalMatrix();
  }
  turn_ = parent ? glm::inverse(parent->rotation()) * rotation_ : rotation_;
  turnNormalised_ = glm::normalize(turn_);
}

void PileStep::Move(engine::Transform& item, float offsetHeight, float factor) {
  const engine::Transform* parent = item.parent();
  Under(parent);
  // What position() and setPosition(world) work out, so that an unchanged pose is left alone.
  const engine::Vec3 from = parent ? engine::Vec3(toWorld_ * engine::Vec4(item.localPosition(), 1.f)) : item.localPosition();
  const engine::Vec3 place = position_ + engine::math::Up * offsetHeight;
  // From height 0 to a place at 2, a factor of 0.25 moves to 0.5.
  const engine::Vec3 world = engine::math::Lerp(from, place, factor);
  const engine::Vec3 local = parent ? engine::Vec3(toParent_ * engine::Vec4(world, 1.f)) : world;
  if (!SameBits(local, item.localPosition())) item.setLocalPosition(local);
  // What setRotation(anchor's rotation) stores.
  if (!SameBits(turnNormalised_, item.localRotation())) item.setLocalRotation(turn_);
}

void Step(engine::Transform& item, const engine::Transform& anchor, float offsetHeight, float factor) {
  PileStep(anchor).Move(item, offsetHeight, factor);
}

}  // namespace StackFollow

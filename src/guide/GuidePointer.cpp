/*
 * Places the guide's arrow and marker from the positions passed to each Show call and deactivates
 * both in Hide. Either object is skipped when its reference is empty, so one works without the
 * other.
 */
#include "guide/GuidePointer.h"

#include <cmath>
#include <numbers>

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace {

// Compares the object's own flag, not its parents' state, so repeated calls with the same value do
// nothing.
void SetShown(engine::Transform* t, bool shown) {
  if (t && t->gameObject().activeSelf() != shown) t->gameObject().SetActive(shown);
}

bool IsShown(const engine::Transform* t) { return t && t->gameObject().activeInHierarchy(); }

}  // namespace

void GuidePointer::Show(const engine::Vec3& farmer, const engine::Vec3& towards, const engine::Vec3& spot,
                        const engine::Vec3& mark, double now) {
  if (engine::Transform* arrow = arrow_.get()) {
    const float dx = towards.x - farmer.x;
    const float dz = towards.z - farmer.z;
    // Arrival is measured to the spot, while the heading follows `towards`, which may be nearer.
    const bool there = std::hypot(spot.x - farmer.x, spot.z - farmer.z) <= kArrivedRadius;
    const bool pointing = !there && (dx != 0.f || dz != 0.f);
    SetShown(arrow, pointing);
    if (pointing) {
      // Yaw 0 faces +Z and turns towards +X.
      const float yaw = std::atan2(dx, dz) * 180.f / std::numbers::pi_v<float>;
      arrow->setPosition({farmer.x, 0.f, farmer.z});
      arrow->setEulerAngles({0.f, yaw, 0.f});
    }
  }
  if (engine::Transform* marker = marker_.get()) {
    SetShown(marker, true);
    // The sine is mapped to 0..1, so the marker moves between 2.8 and 3.05, one and a half times a
    // second.
    const double phase = now * kBobPerSecond * 2.0 * std::numbers::pi;
    const float bob = kBobHeight * static_cast<float>(0.5 + 0.5 * std::sin(phase));
    marker->setPosition({mark.x, kMarkerHeight + bob, mark.z});
  }
}

void GuidePointer::Hide() {
  SetShown(arrow_.get(), false);
  SetShown(marker_.get(), false);
}

bool GuidePointer::arrowShown() const { return IsShown(arrow_.get()); }
bool GuidePointer::markerShown() const { return IsShown(marker_.get()); }

#pragma once
// What the player sees of the guide: an arrow on the ground at the farmer's feet, turned towards
// where he should walk, and a marker bobbing over the target. Both are objects of the guide's
// template; this places them each frame and hides them.
#include "platform/math/Math.h"
#include "platform/object/Ref.h"

namespace engine {
class Transform;
}

class GuidePointer {
 public:
  // The arrow hides within this distance of the target: the marker alone shows he is there.
  static constexpr float kArrivedRadius = 1.0f;
  // The marker floats this high over the target and bobs this much, this fast.
  static constexpr float kMarkerHeight = 2.8f;
  static constexpr float kBobHeight = 0.25f;
  static constexpr float kBobPerSecond = 1.5f;

  GuidePointer(engine::Ref<engine::Transform>& arrow, engine::Ref<engine::Transform>& marker)
      : arrow_(arrow), marker_(marker) {}

  // The arrow at `farmer`, pointing at `towards` on the way to `spot` (hidden once he is there);
  // the marker over `mark`.
  void Show(const engine::Vec3& farmer, const engine::Vec3& towards, const engine::Vec3& spot, const engine::Vec3& mark,
            double now);
  void Hide();
  bool arrowShown() const;
  bool markerShown() const;

 private:
  engine::Ref<engine::Transform>& arrow_;
  engine::Ref<engine::Transform>& marker_;
};

#pragma once
// Walks a character that a floating on-screen stick steers to points on the ground, the way a
// player does it: the finger goes down at the stick's anchor and drags towards where the character
// should go, as seen on the screen, until it is there; then the finger lifts and the character stops.
//
// The farm's stick maps screen axes to world axes (screen right = world +X, screen up = world +Z,
// the view of a camera behind the farm looking along +Z); `mirror` turns the drag round for a
// character whose stick is mirrored. The character turns gradually towards the drag and walks along
// its own facing, so each frame the drag is aimed again from where it stands now.
//
// Header only: it needs the input driver and the world, nothing of the game.
#include <cmath>
#include <vector>

#include "platform/input/InputDriver.h"
#include "platform/loop/World.h"
#include "platform/math/Math.h"
#include "platform/object/Transform.h"

namespace farmtest {

class StickWalker {
 public:
  StickWalker(engine::World& world, const engine::Transform& walker, engine::Vec2 anchor = {480.f, 270.f},
              float dragPixels = 120.f, bool mirror = false)
      : world_(world), walker_(walker), anchor_(anchor), drag_(dragPixels), mirror_(mirror) {}

  // Drags towards `target` until the walker stands within `radius` of it on the ground (true) or
  // `maxSeconds` of game time pass (false). The finger lifts either way.
  bool WalkTo(const engine::Vec3& target, float radius = 0.5f, double maxSeconds = 30.0) {
    const double end = world_.gameTime + maxSeconds;
    bool arrived = false;
    while (world_.gameTime < end) {
      const engine::Vec2 offset = GroundOffset(target);
      if (std::sqrt(offset.x * offset.x + offset.y * offset.y) <= radius) {
        arrived = true;
        break;
      }
      const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
      engine::Vec2 screen = offset / length * drag_;
      if (mirror_) screen = -screen;
      if (!finger_.isDown()) finger_.Press(anchor_);
      else finger_.MoveTo(anchor_ + screen);
      world_.Step();
    }
    Lift();
    return arrived;
  }

  // Walks through the points in turn; false at the first one not reached.
  bool WalkPath(const std::vector<engine::Vec3>& points, float radius = 0.5f, double maxSecondsEach = 30.0) {
    for (const engine::Vec3& p : points)
      if (!WalkTo(p, radius, maxSecondsEach)) return false;
    return true;
  }

  // Stands still (finger up) for `seconds` of game time, or until `until` holds.
  template <class Condition>
  bool WaitUntil(Condition until, double maxSeconds) {
    const double end = world_.gameTime + maxSeconds;
    while (!until()) {
      if (world_.gameTime >= end) return false;
      world_.Step();
    }
    return true;
  }
  void Wait(double seconds) {
    WaitUntil([] { return false; }, seconds);
  }

  // Where the walker stands, on the ground plane (x, z) relative to `target`.
  engine::Vec2 GroundOffset(const engine::Vec3& target) const {
    const engine::Vec3 at = walker_.position();
    return {target.x - at.x, target.z - at.z};
  }

 private:
  void Lift() {
    if (!finger_.isDown()) return;
    finger_.Release();
    world_.Step();
  }

  engine::World& world_;
  const engine::Transform& walker_;
  engine::InputDriver finger_;
  engine::Vec2 anchor_;
  float drag_;
  bool mirror_;
};

}  // namespace farmtest

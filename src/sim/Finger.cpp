/*
 * Turns walking directions and button taps into the press, move and release calls of one touch.
 * Steer, Hold, Lift and Tap return without effect while a tap is down, so Advance has to run
 * before the next order. The place for the stick is searched once and reused until ScreenChanged
 * clears it.
 */
#include "sim/Finger.h"

#include <cmath>

#include "platform/camera/Screen.h"
#include "platform/ui/EventSystem.h"

namespace sim {

engine::Vec2 Finger::FreeAnchor() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // Where a thumb rests on a phone held upright, then further out while a panel covers that.
  static constexpr engine::Vec2 kPlaces[] = {{0.5f, 0.3f}, {0.5f, 0.45f}, {0.3f, 0.3f}, {0.7f, 0.3f},
                                             {0.5f, 0.6f}, {0.3f, 0.6f},  {0.7f, 0.6f}, {0.5f, 0.15f}};
  for (const engine::Vec2& place : kPlaces) {
    const engine::Vec2 at{place.x * w, place.y * h};
    if (engine::EventSystem::RaycastAll(at).empty()) return at;
  }
  // With all eight places covered, the first one serves anyway.
  return {kPlaces[0].x * w, kPlaces[0].y * h};
}

void Finger::Steer(engine::Vec2 screenDirection, const engine::Vec2* stickCentre) {
  if (tapping_) return;
  const float length = std::sqrt(screenDirection.x * screenDirection.x + screenDirection.y * screenDirection.y);
  if (length <= 0.f) return Hold(stickCentre);
  // A fresh press only sets the finger down; the drag starts with the next call.
  if (!finger_.isDown()) {
    if (!anchorKnown_) anchor_ = FreeAnchor(), anchorKnown_ = true;
    finger_.Press(anchor_);
    return;
  }
  // Dividing by the length fixes the drag at kDragPixels: direction (3, 4) moves the finger by
  // (72, 96).
  finger_.MoveTo((stickCentre ? *stickCentre : anchor_) + screenDirection / length * kDragPixels);
}

void Finger::Hold(const engine::Vec2* stickCentre) {
  if (tapping_ || !finger_.isDown()) return;
  if (!stickCentre) return Lift();
  finger_.MoveTo(*stickCentre);
}

void Finger::Lift() {
  if (tapping_) return;
  finger_.Release();
}

void Finger::Tap(engine::Vec2 screen) {
  if (tapping_) return;
  // One finger: the stick is let go before a button is pressed.
  if (finger_.isDown()) {
    finger_.Release();
    return;
  }
  finger_.Press(screen);
  tapping_ = true;
}

void Finger::Advance() {
  if (!tapping_) return;
  finger_.Release();
  tapping_ = false;
}

}  // namespace sim

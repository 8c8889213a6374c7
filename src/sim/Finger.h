#pragma once
// The player's one finger on the screen, through the input driver as a person's touch: it holds
// the joystick down and drags it the way the farmer should walk, lifts it, and taps buttons.
//
// Each call says what the finger does in the coming frame; the run steps the world in between. A
// tap holds the finger down for one frame; Advance, first thing before the next frame, lifts it.
// Until then Tapping() is true and the finger takes no other order. A tap asked while the stick is
// held only lets the stick go: ask again in the next frame.
#include "platform/input/InputDriver.h"
#include "platform/math/Math.h"

namespace sim {

class Finger {
 public:
  // Pixels the finger drags from where it went down: past the stick's dead zone, within its reach.
  static constexpr float kDragPixels = 120.f;

  // Drags the stick towards a direction on the screen (x right, y up; need not be unit length). The
  // finger goes down first where the screen shows no widget. `stickCentre`, when known, is where
  // the stick's base is drawn now (it follows a finger dragged past its rim): the drag is measured
  // from there.
  void Steer(engine::Vec2 screenDirection, const engine::Vec2* stickCentre);
  // Stands still: a finger that is down rests on the stick's base, as a thumb does between two
  // walks (a press costs the game a search through every widget; resting costs nothing). Without
  // the base in sight the finger lifts.
  void Hold(const engine::Vec2* stickCentre);
  // What the screen shows changed (a panel opened or closed): the next press of the stick looks
  // for a free place again. Looking costs a search through every widget, so the place found is
  // kept while the screen stays as it is.
  void ScreenChanged() { anchorKnown_ = false; }
  void Lift();
  void Tap(engine::Vec2 screen);
  // The finger of last frame's tap comes up now.
  void Advance();

  bool Tapping() const { return tapping_; }
  bool Steering() const { return finger_.isDown() && !tapping_; }

 private:
  // A point of the lower screen that no widget covers, where the stick is pressed.
  static engine::Vec2 FreeAnchor();

  engine::InputDriver finger_;
  engine::Vec2 anchor_{0.f};
  bool anchorKnown_ = false;
  bool tapping_ = false;
};

}  // namespace sim

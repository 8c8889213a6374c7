#pragma once
// The built-in player: looks at the game a few times a second, lets the rules (PlayerRules.h)
// choose an errand, and carries it out with one finger: it drags the joystick along the path to
// the errand's spot, stands there while the errand goes on, or taps the errand's button.
//
// Standing in a zone where nothing happens for a while (a box zone opens only to a farmer who walks
// in while boxes lie there), it steps out and back in, as a person would. A spot it cannot reach is
// left alone for a while.
#include <cstdint>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/Finger.h"
#include "sim/FarmView.h"
#include "sim/PathWalk.h"
#include "sim/PlayerRules.h"
#include "sim/WalkMap.h"

namespace sim {

class SimPlayer {
 public:
  // `trace`, when given, gets a line for every errand taken up: when, which rule, where, and what
  // the farmer holds.
  SimPlayer(FarmView& view, std::uint64_t seed, std::ostream* trace = nullptr);

  // Before each frame of the world: looks and chooses when it is time, then sets what the finger
  // does in the coming frame.
  void BeforeFrame(double gameTime);

  // The rule of the errand under way ("" when idle), for the progress line.
  std::string_view rule() const { return rule_; }
  const FarmSight& sight() const { return sight_; }
  int buttonsPressed() const { return presses_; }

  // Game seconds between two looks: a person's reaction time.
  static constexpr double kLookSeconds = 0.25;

 private:
  void Decide(double now);
  void Take(std::string_view rule, const Offer& offer, double now);
  void Act(double now);
  void Stand(double now);
  const engine::NavMesh* Map();
  void Trace(std::string_view rule, const Offer& offer, double now) const;
  void Note(double now, const char* what) const;
  bool Ignored(const void* target, double now) const;
  void Ignore(const void* target, double now, double seconds);

  FarmView& view_;
  FarmSight sight_;
  Finger finger_;
  PathWalk walk_;
  WalkMap map_;
  engine::RandomStream random_;  // the player's own, so its draws leave the game's sequence alone
  std::vector<Offer> offers_;
  std::vector<PathWalk::Disc> avoid_;  // what the walk goes round
  std::vector<std::pair<const void*, double>> ignored_;  // target, until when

  double nextLook_ = 0.0;
  int farm_ = 0;    // FarmView::farmNumber of the farm played
  int screen_ = 0;  // which panels and buttons showed at the last look
  std::string_view rule_;
  Offer errand_;
  bool hasErrand_ = false;
  bool pressed_ = false;  // the errand's button was tapped
  // Standing in the errand's zone: since when nothing changed, and what was there then.
  double stillSince_ = 0.0;
  int stillFeed_ = 0, stillBoxes_ = 0, stillCoins_ = 0;
  bool steppingOut_ = false;
  int stepOuts_ = 0;
  engine::Vec3 cameFrom_{0.f};
  int presses_ = 0;
  std::ostream* trace_;
};

}  // namespace sim

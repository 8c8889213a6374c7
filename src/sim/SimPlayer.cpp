/*
 * Plays the farm in a loop of looking, choosing and acting. BeforeFrame lets Decide refresh the
 * sight when a look is due and ask the rules in order, and Take turns the chosen offer into the
 * errand. Act runs in every frame, also between looks, and moves the finger: a tap for a button, a
 * drag along the walk for a spot, then Stand once the walk has arrived. Whatever clears hasErrand_
 * leaves the player idle until a later look finds a new errand.
 */
#include "sim/SimPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "sim/GroundLength.h"

namespace sim {

namespace {

// Standing where nothing happens for this long, the farmer steps out of the zone and back in.
constexpr double kStillSeconds = 2.5;
constexpr float kStepOutMetres = 2.5f;
// A spot the farmer could not reach, or stepped in and out of this often for nothing, is left
// alone for a while.
constexpr int kStepOutTries = 3;
constexpr double kIgnoreSeconds = 20.0;
// How far the farmer's middle keeps from a plate's, and from a zone's: their half diagonals and
// half his width.
constexpr float kPlateBerth = 1.8f;
constexpr float kZoneBerth = 1.6f;

// Only x and z count. Half a metre of slack keeps a spot that shifts a little from restarting the
// walk.
bool SameSpot(const engine::Vec3& a, const engine::Vec3& b) { return GroundLength(a.x - b.x, a.z - b.z) < 0.5f; }

}  // namespace

SimPlayer::SimPlayer(FarmView& view, std::uint64_t seed, std::ostream* trace) : view_(view), random_(seed), trace_(trace) {}

// Dereferences trace_ unchecked, so callers test it first. The rule is printed with an explicit
// length because a string_view need not end in a zero.
void SimPlayer::Trace(std::string_view rule, const Offer& offer, double now) const {
  char line[160];
  if (offer.press)
    std::snprintf(line, sizeof line, "%9.2f  %-22.*s press at %.0f %.0f", now, static_cast<int>(rule.size()), rule.data(),
                  offer.screen.x, offer.screen.y);
  else
    std::snprintf(line, sizeof line, "%9.2f  %-22.*s walk to %.1f %.1f", now, static_cast<int>(rule.size()), rule.data(),
                  offer.spot.x, offer.spot.z);
  *trace_ << line << "  (coins " << sight_.coins << ", carrying " << sight_.feedCarried << " feed " << sight_.boxesCarried
          << " boxes of " << sight_.capacity << ")\n";
}

void SimPlayer::Note(double now, const char* what) const {
  char line[160];
  std::snprintf(line, sizeof line, "%9.2f    %s\n", now, what);
  *trace_ << line;
}

// An entry whose time is up no longer counts, though it stays listed until a later Ignore sweeps
// it out. Offers without a target cannot be ignored.
bool SimPlayer::Ignored(const void* target, double now) const {
  if (!target) return false;
  for (const auto& [t, until] : ignored_)
    if (t == target && now < until) return true;
  return false;
}

// Removes expired entries and an earlier one for the same target first, so a target has at most
// one entry and the newest time holds.
void SimPlayer::Ignore(const void* target, double now, double seconds) {
  if (!target) return;
  std::erase_if(ignored_, [&](const auto& entry) { return entry.second <= now || entry.first == target; });
  ignored_.emplace_back(target, now + seconds);
}

void SimPlayer::Decide(double now) {
  view_.Look(sight_);
  // Packs what is showing into bits so that one comparison finds a change: the farm with the
  // worker panel open gives 32 + 2 = 34.
  const int screen = (sight_.chickenPanelOpen ? 1 : 0) | (sight_.workerPanelOpen ? 2 : 0) | (sight_.startButtons.empty() ? 0 : 4) |
                     (sight_.nextButtons.empty() ? 0 : 8) | (sight_.winButtons.empty() ? 0 : 16) | (sight_.farmUp ? 32 : 0);
  if (screen != screen_ || view_.farmNumber() != farm_) finger_.ScreenChanged();
  screen_ = screen;
  if (view_.farmNumber() != farm_) {
    // Another farm: what was under way or left alone belongs to the last one.
    farm_ = view_.farmNumber();
    hasErrand_ = false;
    ignored_.clear();
  }
  if (!sight_.farmUp && sight_.startButtons.empty() && sight_.nextButtons.empty()) {
    hasErrand_ = false;
    rule_ = {};
    return;
  }
  // Act drops an errand without clearing rule_, so hasErrand_ decides whether the rules see the
  // old rule and target or none.
  const Situation situation{sight_, hasErrand_ ? rule_ : std::string_view(), hasErrand_ ? errand_.target : nullptr};
  // The order of the rules is their priority: the first one with an offer left after the ignored
  // targets are removed gets the errand, and the later ones are not asked.
  for (const Rule& rule : PlayerRules()) {
    offers_.clear();
    rule.offers(situation, offers_);
    std::erase_if(offers_, [&](const Offer& o) { return Ignored(o.target, now); });
    if (offers_.empty()) continue;
    const void* keep = hasErrand_ && rule.name == rule_ ? errand_.target : nullptr;
    Take(rule.name, ChooseOffer(offers_, keep, random_), now);
    return;
  }
  hasErrand_ = false;
  rule_ = {};
}

void SimPlayer::Take(std::string_view rule, const Offer& offer, double now) {
  // A button already tapped does not run on as the same errand: if it is offered again it is taken
  // up afresh, which clears pressed_ and allows another tap.
  const bool same = hasErrand_ && rule == rule_ && offer.target == errand_.target && offer.press == errand_.press &&
                    (offer.press || SameSpot(offer.spot, errand_.spot));
  if (same && !pressed_) {
    // The walk and the standing clock run on; the screen position is refreshed because a button
    // can move between looks.
    errand_.screen = offer.screen;
    return;
  }
  if (trace_) Trace(rule, offer, now);
  rule_ = rule;
  errand_ = offer;
  hasErrand_ = true;
  pressed_ = false;
  steppingOut_ = false;
  stepOuts_ = 0;
  stillSince_ = now;
  // Where he sets out from gives Stand the direction for stepping out.
  view_.FarmerAt(cameFrom_);
  if (offer.press) {
    walk_.Stop();
    return;
  }
  // Round the other plates and the zones that would load the pile.
  avoid_.clear();
  // The errand's own plate, rack or machine is left out of the discs, or the walk would have to
  // avoid its own goal.
  for (const PlateSight& plate : sight_.plates)
    if (plate.area != offer.target) avoid_.push_back({plate.at, kPlateBerth});
  for (const RackSight& rack : sight_.racks)
    if (rack.rack != offer.target) avoid_.push_back({rack.boxZone, kZoneBerth});
  for (const MachineSight& machine : sight_.machines)
    if (machine.machine != offer.target) avoid_.push_back({machine.pickZone, kZoneBerth});
  walk_.Start(Map(), offer.spot, offer.radius, avoid_);
}

const engine::NavMesh* SimPlayer::Map() { return map_.For(view_.farmNumber(), sight_.areasOpen); }

void SimPlayer::BeforeFrame(double gameTime) {
  finger_.Advance();
  if (gameTime >= nextLook_) {
    // Counted from this frame and not from the time the look was due, so a long frame is not
    // followed by a burst of looks.
    nextLook_ = gameTime + kLookSeconds;
    Decide(gameTime);
  }
  Act(gameTime);
}

void SimPlayer::Act(double now) {
  engine::Vec2 centre;
  const engine::Vec2* stick = view_.StickCentre(centre) ? &centre : nullptr;
  if (!hasErrand_) return finger_.Hold(stick);
  if (errand_.press) {
    if (pressed_ || finger_.Tapping()) return;
    // A covered button is ignored for 2 * 0.25 = 0.5 s, so the next look passes it over and can
    // choose something else.
    if (!finger_.Steering() && !FarmView::PressReaches(*errand_.press, errand_.screen)) {
      // Something lies over the button: look again in a moment.
      Ignore(errand_.target, now, kLookSeconds * 2);
      hasErrand_ = false;
      return;
    }
    finger_.Tap(errand_.screen);
    // The press counts once the finger reports a tap under way; until then pressed_ stays false
    // and the next frame asks again.
    if (finger_.Tapping()) {
      pressed_ = true;
      ++presses_;
    }
    return;
  }
  engine::Vec3 at;
  if (!view_.FarmerAt(at)) return finger_.Lift();
  const engine::Vec2 heading = walk_.Heading(at, now);
  if (walk_.gaveUp()) {
    if (trace_) {
      char where[96];
      std::snprintf(where, sizeof where, "cannot get there: left alone for a while at %.1f %.1f", at.x, at.z);
      Note(now, where);
    }
    Ignore(errand_.target, now, kIgnoreSeconds);
    hasErrand_ = false;
    return finger_.Hold(stick);
  }
  if (!walk_.arrived()) {
    // Screen right is world +X and screen up world +Z; a mirrored stick is dragged the other way.
    const engine::Vec2 drag = sight_.stickMirrored ? -heading : heading;
    finger_.Steer(drag, stick);
    // Restarted in each walking frame, so the time spent standing is counted from the arrival.
    stillSince_ = now;
    return;
  }
  finger_.Hold(stick);
  // This arrival was at the point outside the zone. The second walk leads back to the errand's
  // spot, and arriving there leads to Stand.
  if (steppingOut_) {
    steppingOut_ = false;
    walk_.Start(Map(), errand_.spot, errand_.radius, avoid_);
    return;
  }
  Stand(now);
}

// Runs in the frames the farmer stands at his spot. A change in feed, boxes or coins restarts the
// clock and forgives earlier step-outs. The amounts come from sight_, so a change shows up at the
// next look.
void SimPlayer::Stand(double now) {
  const FarmSight& s = sight_;
  if (s.feedCarried != stillFeed_ || s.boxesCarried != stillBoxes_ || s.coins != stillCoins_) {
    stillFeed_ = s.feedCarried;
    stillBoxes_ = s.boxesCarried;
    stillCoins_ = s.coins;
    stillSince_ = now;
    stepOuts_ = 0;
    return;
  }
  if (!errand_.expectsChange || now - stillSince_ < kStillSeconds) return;
  // Counted before the test: with three tries allowed, the first three waits end in a step out and
  // the fourth gives the target up.
  if (++stepOuts_ > kStepOutTries) {
    if (trace_) Note(now, "nothing happens there: left alone for a while");
    Ignore(errand_.target, now, kIgnoreSeconds);
    hasErrand_ = false;
    return;
  }
  if (trace_) Note(now, "nothing happens: steps out and back in");
  // Out the way he came, then back in.
  engine::Vec3 away{cameFrom_.x - errand_.spot.x, 0.f, cameFrom_.z - errand_.spot.z};
  const float length = GroundLength(away.x, away.z);
  // Having set out within 0.1 m of the spot gives no usable direction, so he steps towards -z
  // instead of dividing by a length near zero.
  away = length > 0.1f ? away / length : engine::Vec3(0.f, 0.f, -1.f);
  steppingOut_ = true;
  walk_.Start(Map(), errand_.spot + away * kStepOutMetres, 0.5f, avoid_);
  stillSince_ = now;
}

}  // namespace sim

#pragma once
// The headless player's choices: an ordered list of rules, each looking at what the screen shows
// and offering what it would do now. The first rule with an offer decides; of its offers the best
// score wins, and offers that tie are chosen between by the run's seeded random pick. An errand
// under way is kept while its rule still decides and still offers it, so the farmer finishes what
// he started instead of turning round at every look.
//
// The rules themselves, and the few numbers they go by, are in PlayerRules.cpp: the one file to
// read (and change) to see how the player plays.
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "sim/FarmView.h"

namespace engine {
class Button;
}

namespace sim {

// One thing to do: walk to a spot and stand there while the rule keeps offering it, or press a
// button.
struct Offer {
  const void* target = nullptr;          // what it is about (an area, a button); nothing: no errand to keep
  engine::Vec3 spot{0.f};                // where to stand
  float radius = 0.5f;                   // how close counts as there
  const engine::Button* press = nullptr; // a button to press instead of walking
  engine::Vec2 screen{0.f};              // where that button shows
  double score = 0.0;                    // lower is better; equal scores tie
  // Standing at the spot should move goods or coins at once: when nothing moves for a while, the
  // farmer steps out and back in, and after a few tries leaves it alone.
  bool expectsChange = true;
};

// What a rule looks at: the sight of this moment and the errand under way.
struct Situation {
  const FarmSight& sight;
  std::string_view currentRule;  // empty when nothing is under way
  const void* currentTarget;
};

using RuleFn = void (*)(const Situation& now, std::vector<Offer>& offers);

struct Rule {
  std::string_view name;
  RuleFn offers;
};

// The rules in priority order.
const std::vector<Rule>& PlayerRules();

// Of one rule's offers (not empty): the one about `keep` when there is one (the errand under way
// goes on), else the best score, ties drawn with `random`.
const Offer& ChooseOffer(const std::vector<Offer>& offers, const void* keep, engine::RandomStream& random);

}  // namespace sim

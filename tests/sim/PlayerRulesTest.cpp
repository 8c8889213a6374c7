// The headless player's priorities, looked at through what the screen shows: which rule decides in
// a situation and what it goes for; and the seeded choice between offers that tie.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "sim/PlayerRules.h"

namespace sim {
namespace {

// Areas are told apart by their address alone: the rules compare them and never look inside.
template <class T>
const T* Id(int n) {
  // A static in a function template exists once per type, so equal numbers under different types
  // still give different addresses. Within one type n tells the tokens apart and must stay from 0
  // to 15. The bytes hold no object, so these pointers may be compared but not dereferenced.
  alignas(64) static unsigned char tokens[16][64];
  return reinterpret_cast<const T*>(tokens[n]);
}

const AreaPick* kMachine = Id<AreaPick>(0);
const AreaRack* kRackLow = Id<AreaRack>(1);   // little feed
const AreaRack* kRackHigh = Id<AreaRack>(2);  // more feed
const AreaTruck* kNearTruck = Id<AreaTruck>(3);
const AreaTruck* kFarTruck = Id<AreaTruck>(4);
const AreaUnlockBase* kCheapPlate = Id<AreaUnlockBase>(5);
const AreaUnlockBase* kDearPlate = Id<AreaUnlockBase>(6);
const EggMoney* kCoin = Id<EggMoney>(7);
const engine::Button* kStart = Id<engine::Button>(8);
const engine::Button* kWin = Id<engine::Button>(9);
const engine::Button* kNext = Id<engine::Button>(10);

// Farm_01 early on: one machine with feed, two racks, two trucks, two plates, nothing carried.
FarmSight Farm() {
  FarmSight s;
  s.farmUp = true;
  s.capacity = 5;
  s.machines.push_back({kMachine, {-6.f, 0.f, 0.f}, 3});
  // The racks differ in feed, 2 against 6, with room for 18 and 14 more. That is why a full load
  // goes to kRackLow when no errand is under way.
  s.racks.push_back({kRackLow, {-3.f, 0.f, -6.f}, {-1.f, 0.f, -6.f}, 2, 18, false, 0, true});
  s.racks.push_back({kRackHigh, {-3.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, 6, 14, false, 0, true});
  s.trucks.push_back({kNearTruck, {8.f, 0.f, 0.f}});
  s.trucks.push_back({kFarTruck, {20.f, 0.f, 0.f}});
  // The prices 90 and 120 set the purses used in the cases: 80 buys neither, 100 just the cheap
  // one, and 130 either of them, though not both together.
  s.plates.push_back({kCheapPlate, {0.f, 0.f, 8.f}, 90, 1412});
  s.plates.push_back({kDearPlate, {4.f, 0.f, 8.f}, 120, 1501});
  s.areasTotal = 10;
  // Fewer areas open than there are in total, so a win button alone does not yet lead to winning
  // the farm.
  s.areasOpen = 4;
  return s;
}

struct Decision {
  std::string rule;  // "" when no rule offers anything: the farmer stands still
  const void* target = nullptr;
};

// Asks the rules in their order and stops at the first that offers anything, so a later rule is
// not consulted however good its offers are.
Decision Decide(const FarmSight& s, std::string_view currentRule = {}, const void* current = nullptr) {
  const Situation now{s, currentRule, current};
  engine::RandomStream random(1);
  for (const Rule& rule : PlayerRules()) {
    std::vector<Offer> offers;
    rule.offers(now, offers);
    if (offers.empty()) continue;
    // The current target is passed on only to the rule that chose it; under another rule the
    // errand does not count. The result refers into offers, so its target is copied out before
    // that vector goes away.
    const Offer& chosen = ChooseOffer(offers, rule.name == currentRule ? current : nullptr, random);
    return {std::string(rule.name), chosen.target};
  }
  return {};
}

// change is applied to a fresh Farm(); currentRule and current describe the errand already under
// way, empty and null for none; rule and target are the decision expected.
struct Case {
  const char* situation;
  std::function<void(FarmSight&)> change;
  std::string currentRule;
  const void* current;
  std::string rule;
  const void* target;
};

TEST(PlayerRulesTest, TheFirstRuleThatAppliesDecidesAndGoesForTheBestOffer) {
  // Many cases come in pairs that differ in one fact. With 2 boxes carried and a capacity of 5, a
  // rack holding 3 fills the pile and is fetched from, while a rack holding 1 is not and the boxes
  // are sold. With 2 feed carried the farmer fetches more, unless "feed a rack" is under way: then
  // he keeps to kRackHigh, although kRackLow has less.
  const Case cases[] = {
      {"the start button shows over a full pile", [](FarmSight& s) { s.startButtons.push_back({kStart, {540, 400}}); s.boxesCarried = 5; },
       "", nullptr, "press start", kStart},
      {"the win panel's next button shows", [](FarmSight& s) { s.nextButtons.push_back({kNext, {540, 400}}); }, "", nullptr,
       "go to the next farm", kNext},
      {"the win button shows with areas still locked", [](FarmSight& s) { s.winButtons.push_back({kWin, {900, 1800}}); }, "", nullptr,
       "fetch feed", kMachine},
      {"the win button shows and every area is open",
       [](FarmSight& s) { s.winButtons.push_back({kWin, {900, 1800}}), s.areasOpen = s.areasTotal; }, "", nullptr, "win the farm", kWin},
      {"every area of the last farm is open",
       [](FarmSight& s) { s.winButtons.push_back({kWin, {900, 1800}}), s.areasOpen = s.areasTotal, s.lastLevel = true; }, "", nullptr,
       "fetch feed", kMachine},
      {"a pile full of boxes", [](FarmSight& s) { s.boxesCarried = 5; }, "", nullptr, "sell the boxes", kNearTruck},
      {"boxes on the pile and a rack with a pile's worth more",
       [](FarmSight& s) { s.boxesCarried = 2, s.racks[1].boxes = 3; }, "", nullptr, "take the boxes", kRackHigh},
      {"boxes on the pile and none worth fetching", [](FarmSight& s) { s.boxesCarried = 2, s.racks[1].boxes = 1; }, "", nullptr,
       "sell the boxes", kNearTruck},
      {"coins lying near while the purse buys a plate",
       [](FarmSight& s) { s.coins = 100, s.coinsLying.push_back({kCoin, {4.f, 0.f, -3.f}}); }, "", nullptr, "pick up the coins", kCoin},
      {"coins lying far off while the purse buys a plate",
       [](FarmSight& s) { s.coins = 100, s.coinsLying.push_back({kCoin, {20.f, 0.f, 10.f}}); }, "", nullptr, "buy the cheapest",
       kCheapPlate},
      {"coins lying far off and nothing else to do",
       [](FarmSight& s) {
         s.coinsLying.push_back({kCoin, {20.f, 0.f, 10.f}});
         // Filling every rack leaves the feeding rules nothing to offer, so the far coins get
         // their turn. The comma keeps both assignments in the loop's body.
         for (RackSight& r : s.racks) r.feedRoom = 0, r.feedFull = true;
       },
       "", nullptr, "gather the coins", kCoin},
      {"a box handed over at the truck and more boxes at a rack",
       [](FarmSight& s) { s.boxesCarried = 4, s.racks[1].boxes = 3; }, "sell the boxes", kNearTruck, "sell the boxes", kNearTruck},
      {"the purse buys both plates", [](FarmSight& s) { s.coins = 130; }, "", nullptr, "buy the cheapest", kCheapPlate},
      {"the purse buys neither plate", [](FarmSight& s) { s.coins = 80; }, "", nullptr, "fetch feed", kMachine},
      {"some feed carried and more lying at the machine", [](FarmSight& s) { s.feedCarried = 2; }, "", nullptr, "fetch feed", kMachine},
      {"some feed carried on the way to a rack", [](FarmSight& s) { s.feedCarried = 2; }, "feed a rack", kRackHigh, "feed a rack",
       kRackHigh},
      {"a pile full of feed", [](FarmSight& s) { s.feedCarried = 5; }, "", nullptr, "feed a rack", kRackLow},
      {"every rack well fed (the workers keep them going)", [](FarmSight& s) { s.racks[0].feed = 10; }, "", nullptr, "", nullptr},
      {"every rack full", [](FarmSight& s) { s.racks[0].feedRoom = s.racks[1].feedRoom = 0, s.racks[0].feedFull = s.racks[1].feedFull = true; },
       "", nullptr, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    // Each case starts from its own farm, so the order of the cases does not matter.
    FarmSight s = Farm();
    c.change(s);
    const Decision d = Decide(s, c.currentRule, c.current);
    EXPECT_EQ(d.rule, c.rule);
    EXPECT_EQ(d.target, c.target);
  }
}

TEST(PlayerRulesTest, OffersThatTieAreDrawnWithTheSeedAndAnErrandUnderWayIsKept) {
  // A lower score is better, and the first two offers keep the default score, which makes them
  // tie.
  std::vector<Offer> offers(3);
  for (int i = 0; i < 3; ++i) offers[static_cast<std::size_t>(i)].target = Id<void>(i);
  offers[2].score = 1.0;  // worse than the two that tie at 0

  std::set<const void*> drawn;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    // Drawing moves a stream on, so the repeat gets a second stream with the same seed instead of
    // sharing the first.
    engine::RandomStream a(seed), b(seed);
    const void* first = ChooseOffer(offers, nullptr, a).target;
    EXPECT_EQ(first, ChooseOffer(offers, nullptr, b).target) << "the same seed draws the same offer";
    drawn.insert(first);
  }
  // The seeds 1 to 40 are fixed, so the set drawn is the same on every run and the check does not
  // hang on luck.
  EXPECT_EQ(drawn, (std::set<const void*>{Id<void>(0), Id<void>(1)})) << "both tied offers come up, the worse one never";

  engine::RandomStream random(1);
  // Offer 2 has the worst score and would lose an open choice; being the current target outweighs
  // the score.
  EXPECT_EQ(ChooseOffer(offers, Id<void>(2), random).target, Id<void>(2)) << "the errand under way goes on";
}

}  // namespace
}  // namespace sim

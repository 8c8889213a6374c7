// How the headless player plays: the rules in priority order, first to last, and the numbers they
// go by. Change the order, a condition or a number here and the player plays differently; nothing
// else needs to change.
#include "sim/PlayerRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/GroundLength.h"

namespace sim {

namespace {

// ---- The numbers the rules go by ------------------------------------------------------------

// Boxes lying at a rack that are worth the walk; fewer are fetched once the rack has stopped laying.
constexpr int kBoxesWorthTheWalk = 3;
// Coins this close are picked up on the way; farther ones wait until there is nothing else to do.
constexpr float kCoinReach = 8.f;
// A rack with this much feed or less is running out: worth fetching feed for. (Fuller racks the
// workers keep going; feed fetched for them would sit on the pile where boxes should go.)
constexpr int kRackRunningOut = 5;
// How close to the middle of a zone the farmer stands, and of a price plate.
constexpr float kZoneRadius = 0.5f;
constexpr float kPlateRadius = 0.3f;

// The names of the rules that look at the errand under way.
constexpr std::string_view kSellBoxes = "sell the boxes";
constexpr std::string_view kTakeBoxes = "take the boxes";
constexpr std::string_view kFeedARack = "feed a rack";

// ---- What the rules share -------------------------------------------------------------------

float Distance(const engine::Vec3& a, const engine::Vec3& b) { return GroundLength(b.x - a.x, b.z - a.z); }

int Room(const FarmSight& s) { return std::max(0, s.capacity - s.feedCarried - s.boxesCarried); }

// The open station whose panel has upgrades of `type`, or nothing.
const StationSight* OpenStation(const FarmSight& s, EUpgradeType type) {
  for (const StationSight& station : s.stations)
    if (station.type == type) return &station;
  return nullptr;
}

// The price of the cheapest thing the coins buy now: a plate in sight or an upgrade at an open
// station. Infinity when the coins buy nothing.
double CheapestPurchase(const FarmSight& s) {
  double cheapest = std::numeric_limits<double>::infinity();
  for (const PlateSight& plate : s.plates)
    if (plate.remaining <= s.coins) cheapest = std::min(cheapest, double(plate.remaining));
  for (const UpgradeOffer& up : s.upgrades)
    if (up.cost <= s.coins && OpenStation(s, up.station)) cheapest = std::min(cheapest, double(up.cost));
  return cheapest;
}

bool BoxesWorthTheWalk(const Situation& now, const RackSight& rack) {
  const int room = Room(now.sight);
  if (rack.boxes == 0 || room == 0) return false;
  const bool takingHere = now.currentRule == kTakeBoxes && now.currentTarget == rack.rack;
  return takingHere || rack.boxes >= std::min(kBoxesWorthTheWalk, room) || !rack.busy;
}

bool AnyBoxesWorthTheWalk(const Situation& now) {
  for (const RackSight& rack : now.sight.racks)
    if (BoxesWorthTheWalk(now, rack)) return true;
  return false;
}

Offer Press(const ButtonSight& button) {
  Offer offer;
  offer.target = button.button;
  offer.press = button.button;
  offer.screen = button.screen;
  return offer;
}

Offer Walk(const void* target, const engine::Vec3& spot, double score, float radius = kZoneRadius) {
  Offer offer;
  offer.target = target;
  offer.spot = spot;
  offer.radius = radius;
  offer.score = score;
  return offer;
}

// ---- The rules --------------------------------------------------------------------------------

// The preparation panel shows its start button: play.
void PressStart(const Situation& now, std::vector<Offer>& offers) {
  for (const ButtonSight& b : now.sight.startButtons) offers.push_back(Press(b));
}

// The win panel shows: on to the next farm.
void PressNext(const Situation& now, std::vector<Offer>& offers) {
  for (const ButtonSight& b : now.sight.nextButtons) offers.push_back(Press(b));
}

// Every area of the farm is open and another farm follows: the farm is won. (Winning the last one
// would only bring it back as it is.)
void PressWin(const Situation& now, std::vector<Offer>& offers) {
  if (!now.sight.allOpen() || now.sight.lastLevel) return;
  for (const ButtonSight& b : now.sight.winButtons) offers.push_back(Press(b));
}

// An upgrade panel is open and the cheapest thing the coins buy is on it: press its button (or
// first the header of the tab it is on).
void BuyOnOpenPanel(const Situation& now, std::vector<Offer>& offers) {
  const FarmSight& s = now.sight;
  const double cheapest = CheapestPurchase(s);
  for (const UpgradeOffer& up : s.upgrades) {
    if (up.cost != cheapest || !s.UpgradePanelOpen(up.station)) continue;
    const engine::Button* button = up.button ? up.button : up.tab;
    engine::Vec2 screen;
    if (button && FarmView::ButtonOnScreen(*button, screen)) offers.push_back(Press({button, screen}));
  }
}

// Boxes on the pile and none more worth fetching (or no room for them): to the nearest truck, and
// stay until every box is handed over.
void SellBoxes(const Situation& now, std::vector<Offer>& offers) {
  const FarmSight& s = now.sight;
  if (s.boxesCarried == 0) return;
  if (now.currentRule != kSellBoxes && Room(s) > 0 && AnyBoxesWorthTheWalk(now)) return;
  for (const TruckSight& truck : s.trucks) offers.push_back(Walk(truck.truck, truck.boxZone, Distance(s.farmer, truck.boxZone)));
}

// Coins lying within reach: walk over the nearest.
void PickUpCoins(const Situation& now, std::vector<Offer>& offers) {
  const FarmSight& s = now.sight;
  for (const CoinSight& coin : s.coinsLying)
    if (const float d = Distance(s.farmer, coin.at); d <= kCoinReach) offers.push_back(Walk(coin.coin, coin.at, d, 0.3f));
}

// Nothing else to do and coins lying farther off: go and gather them.
void GatherCoins(const Situation& now, std::vector<Offer>& offers) {
  const FarmSight& s = now.sight;
  for (const CoinSight& coin : s.coinsLying) offers.push_back(Walk(coin.coin, coin.at, Distance(s.farmer, coin.at), 0.3f));
}

// The coins buy something: go for the cheapest, a plate to stand on until its area opens or the
// station whose panel has the upgrade.
void BuyTheCheapest(const Situation& now, std::vector<Offer>& offers) {
  const FarmSight& s = now.sight;
  const double cheapest = CheapestPurchase(s);
  if (!std::isfinite(cheapest)) return;
  for (const PlateSight& plate : s.plates)
    if (plate.remaining == cheapest) offers.push_back(Walk(plate.area, plate.at, cheapest, kPlateRadius));
  for (const UpgradeOffer& up : s.upgrades)
    if (const StationSight* station = OpenStation(s, up.station); station && up.cost == cheapest)
      offers.push_back(Walk(station->station, station->zone, cheapest));
}

// Boxes lying at a rack and room on the pile: take them, the rack with the most first.
void TakeBoxes(const Situation& now, std::vector<Offer>& offers) {
  const FarmSight& s = now.sight;
  for (const RackSight& rack : s.racks)
    if (BoxesWorthTheWalk(now, rack)) offers.push_back(Walk(rack.rack, rack.boxZone, -rack.boxes));
}

// What the racks running out of feed still take: as much as is worth fetching. More would sit on
// the pile where the boxes should go until some rack takes feed again, and a rack whose pile is
// full takes none.
int HungryRacksTake(const FarmSight& s) {
  int take = 0;
  for (const RackSight& rack : s.racks)
    if (rack.feed <= kRackRunningOut) take += rack.feedRoom;
  return take;
}

// Feed on the pile, and the pile full, enough for the hungry racks, or no more feed lying at the
// machines: to the rack with the least feed that still takes some.
void FeedARack(const Situation& now, std::vector<Offer>& offers) {
  const FarmSight& s = now.sight;
  if (s.feedCarried == 0) return;
  const bool feedLying = std::any_of(s.machines.begin(), s.machines.end(), [](const MachineSight& m) { return m.feedLying > 0; });
  const bool enough = s.feedCarried >= HungryRacksTake(s);
  if (Room(s) > 0 && feedLying && !enough && now.currentRule != kFeedARack) return;
  for (const RackSight& rack : s.racks)
    if (!rack.feedFull) offers.push_back(Walk(rack.rack, rack.feedZone, rack.feed));
}

// A rack running out of feed, room on the pile, and the racks take more feed than it carries: fetch
// feed at the machine with the most lying (and wait there for more).
void FetchFeed(const Situation& now, std::vector<Offer>& offers) {
  const FarmSight& s = now.sight;
  int racksTake = 0;
  bool runningOut = false;
  for (const RackSight& rack : s.racks) {
    racksTake += rack.feedRoom;
    runningOut = runningOut || rack.feed <= kRackRunningOut;
  }
  if (Room(s) == 0 || s.boxesCarried > 0 || racksTake <= s.feedCarried || !runningOut) return;
  for (const MachineSight& machine : s.machines) {
    offers.push_back(Walk(machine.machine, machine.pickZone, -machine.feedLying));
    offers.back().expectsChange = machine.feedLying > 0;
  }
}

}  // namespace

const std::vector<Rule>& PlayerRules() {
  static const std::vector<Rule> rules = {
      {"press start", PressStart},
      {"go to the next farm", PressNext},
      {"win the farm", PressWin},
      {"buy on the open panel", BuyOnOpenPanel},
      {kSellBoxes, SellBoxes},
      {"pick up the coins", PickUpCoins},
      {"buy the cheapest", BuyTheCheapest},
      {kFeedARack, FeedARack},
      {kTakeBoxes, TakeBoxes},
      {"fetch feed", FetchFeed},
      {"gather the coins", GatherCoins},
  };
  return rules;
}

const Offer& ChooseOffer(const std::vector<Offer>& offers, const void* keep, engine::RandomStream& random) {
  if (keep)
    for (const Offer& offer : offers)
      if (offer.target == keep) return offer;
  double best = offers.front().score;
  for (const Offer& offer : offers) best = std::min(best, offer.score);
  int ties = 0;
  for (const Offer& offer : offers) ties += offer.score == best;
  // Our own draw, not a standard distribution: the same seed chooses the same way on every platform.
  int chosen = ties > 1 ? random.Range(0, ties) : 0;
  for (const Offer& offer : offers)
    if (offer.score == best && chosen-- == 0) return offer;
  return offers.front();
}

}  // namespace sim

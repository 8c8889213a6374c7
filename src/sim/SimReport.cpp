/*
 * Writes a run's report as JSON and its timeline as CSV, and checks that the coins add up. The
 * JSON is built in an ordered_json, which keeps keys as they were inserted, so the order of the
 * statements is the order in the output. WriteReportJson also runs the coin check and stores its
 * outcome as a flag; the check's text, with the figures that disagree, goes to callers of
 * CoinsUnbalanced.
 */
#include "sim/SimReport.h"

#include <cmath>
#include <iomanip>

#include <nlohmann/json.hpp>

namespace sim {

namespace {

using nlohmann::ordered_json;

// Game times are whole frames of 1/60 s: three decimals show them without float noise.
double Rounded(double seconds, double unit = 1000.0) { return std::round(seconds * unit) / unit; }

// A time that was not reached becomes null, so the key stays in place and cannot be taken for 0
// seconds.
ordered_json Seconds(const std::optional<double>& seconds) {
  return seconds ? ordered_json(Rounded(*seconds)) : ordered_json(nullptr);
}

// Each level type gets a key, also at level 0, so reports can be compared key by key.
ordered_json Levels(const std::array<int, kLevelTypeCount>& levels) {
  ordered_json out = ordered_json::object();
  for (int i = 0; i < kLevelTypeCount; ++i) out[std::string(ToString(static_cast<ELevelType>(i)))] = levels[i];
  return out;
}

}  // namespace

// Reads only the fields that belong to the kind: area 7 gives "unlock 7", while an upgrade gives
// its type's name and the level reached. The recorder fills the other fields with placeholders.
std::string Purchase::Label() const {
  if (kind == Kind::Unlock) return "unlock " + std::to_string(unlockId);
  return std::string(ToString(type)) + " " + std::to_string(level);
}

void WriteReportJson(const SimReport& r, std::ostream& out) {
  ordered_json j;
  j["seed"] = r.seed;
  j["minutes"] = r.minutes;
  j["data_dir"] = r.dataDir;
  j["game_seconds"] = Rounded(r.gameSeconds);
  j["frames"] = r.frames;
  j["wall_seconds"] = Rounded(r.wallSeconds);
  // A unit of 10 keeps one decimal: 123.46 becomes round(1234.6) / 10 = 123.5.
  j["speed"] = Rounded(r.speed, 10.0);
  j["coins_start"] = r.coinsStart;
  j["coins_end"] = r.coinsEnd;
  j["coins_earned"] = r.coinsEarned;
  j["coins_spent"] = r.coinsSpent;
  // A braced list becomes a JSON object when each of its elements is a pair that starts with a
  // string, as here.
  j["areas_unlocked"] = {{"count", r.areasUnlocked.size()}, {"ids", r.areasUnlocked}};
  j["areas_open_start"] = r.areasOpenAtStart;
  j["areas_open_end"] = r.areasOpenAtEnd;
  j["upgrades"] = Levels(r.upgrades);
  j["upgrades_start"] = Levels(r.upgradesAtStart);
  j["upgrades_bought"] = r.upgradesBought;
  j["feed_made"] = r.feedMade;
  j["eggs_laid"] = r.eggsLaid;
  j["boxes_sold"] = r.boxesSold;
  j["workers"] = r.workers;
  j["level_id"] = r.levelId;
  j["levels_won"] = r.levelsWon;
  j["first_unlock_seconds"] = Seconds(r.firstUnlockSeconds);
  // Created as an object, because a default ordered_json is null and a run without a farm should
  // show {}.
  ordered_json allUnlocked = ordered_json::object();
  ordered_json farms = ordered_json::array();
  for (const FarmRecord& farm : r.farms) {
    // Keyed by scene name: when a scene is played twice, the later time stands here, while the
    // farms array keeps an entry for both.
    allUnlocked[farm.scene] = Seconds(farm.allUnlockedSeconds);
    farms.push_back({{"level_id", farm.levelId},
                     {"scene", farm.scene},
                     {"entered_seconds", Rounded(farm.enteredSeconds)},
                     {"areas", farm.areas},
                     {"open_at_entry", farm.openAtEntry},
                     {"first_unlock_seconds", Seconds(farm.firstUnlockSeconds)},
                     {"all_unlocked_seconds", Seconds(farm.allUnlockedSeconds)},
                     {"longest_wait_seconds", Rounded(farm.longestWaitSeconds)}});
  }
  j["all_unlocked_seconds"] = allUnlocked;
  j["farms"] = farms;
  j["longest_wait_seconds"] = Rounded(r.longestWaitSeconds);
  j["frame_cost_us"] = {{"median", Rounded(r.frameCostMedianUs, 100.0)}, {"p99", Rounded(r.frameCostP99Us, 100.0)}};
  j["buttons_pressed"] = r.buttonsPressed;
  j["developer_controls_pressed"] = r.developerControlsPressed;
  j["sounds"] = r.sounds;
  ordered_json purchases = ordered_json::array();
  for (const Purchase& p : r.purchases) purchases.push_back({{"seconds", Rounded(p.seconds)}, {"what", p.Label()}});
  j["purchases"] = purchases;
  ordered_json hours = ordered_json::array();
  for (const SpanRecord& h : r.hours) {
    ordered_json hour = {{"hour", h.index},
                         {"game_seconds", Rounded(h.gameSeconds)},
                         {"speed", Rounded(h.speed, 10.0)},
                         {"goods_alive", {{"max", h.goodsMax}, {"end", h.goodsEnd}}},
                         {"frame_cost_us", {{"median", Rounded(h.frameCostMedianUs, 100.0)}, {"p99", Rounded(h.frameCostP99Us, 100.0)}}}};
    // Without a memory reading the key is left out, unlike the missing times above, which are
    // written as null.
    if (h.memory) hour["memory_kb"] = {{"resident", h.memory->residentKb}, {"peak", h.memory->peakResidentKb}};
    hours.push_back(hour);
  }
  j["hours"] = hours;
  ordered_json minutes = ordered_json::array();
  for (const SpanRecord& m : r.minutesPlayed)
    minutes.push_back({{"minute", m.index},
                       {"speed", Rounded(m.speed, 10.0)},
                       {"frame_cost_us", Rounded(m.frameCostMedianUs, 100.0)},
                       {"goods_alive_max", m.goodsMax}});
  j["per_minute"] = minutes;
  // CoinsUnbalanced returns a text when something is off, so an empty result means true here.
  j["coins_conserved"] = !CoinsUnbalanced(r);
  out << j.dump(2) << "\n";
}

// Header and values are matched by position alone, so a new column has to go into the same place
// in both.
void WriteTimelineCsv(const SimReport& r, std::ostream& out) {
  out << "seconds,coins,coins_earned,coins_spent,areas_unlocked,upgrade_levels,goods_in_flight,goods_bound,frame_cost_us\n";
  for (const TimelineRow& row : r.timeline) {
    // Stream manipulators last beyond one value, so fixed notation is switched on just before the
    // frame cost and off again after it.
    out << row.seconds << ',' << row.coins << ',' << row.coinsEarned << ',' << row.coinsSpent << ',' << row.areasUnlocked
        << ',' << row.upgradeLevels << ',' << row.goodsInFlight << ',' << row.goodsBound << ',' << std::fixed << std::setprecision(2)
        << row.frameCostUs << std::defaultfloat << '\n';
  }
}

// Gives the first mismatch as text, or nothing when all the figures agree. With 100 at the start,
// 250 earned and 80 spent the books say 270, so a purse of 260 is reported for that second.
std::optional<std::string> CoinsUnbalanced(const SimReport& r) {
  for (const TimelineRow& row : r.timeline) {
    // Earned and spent are running totals since the start, so each row is checked by itself.
    const std::int64_t books = r.coinsStart + row.coinsEarned - row.coinsSpent;
    if (row.coins == books) continue;
    return "coins not conserved at game second " + std::to_string(row.seconds) + ": " + std::to_string(r.coinsStart) +
           " at the start + " + std::to_string(row.coinsEarned) + " earned - " + std::to_string(row.coinsSpent) +
           " spent = " + std::to_string(books) + ", but the purse holds " + std::to_string(row.coins);
  }
  // Coins can still move after the last whole second's row, so the final figures get a check of
  // their own.
  if (r.coinsEnd != r.coinsStart + r.coinsEarned - r.coinsSpent)
    return "coins not conserved at the end of the run: " + std::to_string(r.coinsStart) + " at the start + " +
           std::to_string(r.coinsEarned) + " earned - " + std::to_string(r.coinsSpent) + " spent, but the purse holds " +
           std::to_string(r.coinsEnd);
  return std::nullopt;
}

}  // namespace sim

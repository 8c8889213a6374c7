#pragma once
// What a `farm sim` run found: the report (JSON), the timeline (one row per game second) and the
// marks of the purchases, which the plot draws.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/tuning/ELevelType.h"
#include "sim/MemoryUse.h"

namespace sim {

struct FarmRecord {
  std::int32_t levelId = 0;
  std::string scene;
  double enteredSeconds = 0.0;                    // game time the farm came up
  int areas = 0;                                  // areas of the farm
  int openAtEntry = 0;                            // of them open when it came up
  std::optional<double> firstUnlockSeconds;       // after entering
  std::optional<double> allUnlockedSeconds;       // after entering
  // The longest stretch without a purchase from entering until every area is open (or the run ends).
  double longestWaitSeconds = 0.0;
  double lastPurchaseSeconds = 0.0;               // game time; the entry until the first purchase
};

// A purchase, as the plot marks it.
struct Purchase {
  enum class Kind { Unlock, Upgrade };
  Kind kind = Kind::Unlock;
  double seconds = 0.0;
  std::int32_t unlockId = 0;                          // an unlock's area
  ELevelType type = ELevelType::Chicken_CreateEggTime;  // an upgrade's type
  int level = 0;                                      // and its new level
  std::string Label() const;
};

struct TimelineRow {
  int seconds = 0;
  std::int64_t coins = 0;
  std::int64_t coinsEarned = 0;
  std::int64_t coinsSpent = 0;
  int areasUnlocked = 0;
  int upgradeLevels = 0;  // the sum of the eight levels
  int goodsInFlight = 0;
  int goodsBound = 0;  // the most goods the farm's content lets be alive (FarmGoodsBound)
  double frameCostUs = 0.0;  // the mean game frame of that second (wall clock)
};

// A span of game time, as a long run is judged: an hour (the last one may be shorter) or a minute.
struct SpanRecord {
  int index = 0;             // 1 for the first span
  double gameSeconds = 0.0;  // played in it
  double speed = 0.0;        // game seconds per wall second of the whole loop (wall clock)
  double frameCostMedianUs = 0.0;  // the game's logic (wall clock)
  double frameCostP99Us = 0.0;
  int goodsMax = 0;  // goods alive, the most at a timeline row
  int goodsEnd = 0;  // and at its last row
  std::optional<MemoryUse> memory;  // at its end, where the system tells
};

struct SimReport {
  std::uint64_t seed = 0;
  double minutes = 0.0;
  std::string dataDir;

  double gameSeconds = 0.0;
  std::int64_t frames = 0;
  double wallSeconds = 0.0;  // wall clock
  double speed = 0.0;        // game seconds per wall second (wall clock)

  std::int64_t coinsStart = 0;
  std::int64_t coinsEnd = 0;
  std::int64_t coinsEarned = 0;
  std::int64_t coinsSpent = 0;

  std::vector<std::int32_t> areasUnlocked;  // in the order they opened during the run
  std::vector<std::int32_t> areasOpenAtStart;
  std::vector<std::int32_t> areasOpenAtEnd;
  std::array<int, kLevelTypeCount> upgradesAtStart{};
  std::array<int, kLevelTypeCount> upgrades{};
  int upgradesBought = 0;

  std::int64_t feedMade = 0;
  std::int64_t eggsLaid = 0;
  std::int64_t boxesSold = 0;
  int workers = 0;
  std::int32_t levelId = 0;
  int levelsWon = 0;
  std::vector<FarmRecord> farms;
  std::optional<double> firstUnlockSeconds;  // since the run began
  double longestWaitSeconds = 0.0;
  double frameCostMedianUs = 0.0;  // wall clock
  double frameCostP99Us = 0.0;     // wall clock
  int buttonsPressed = 0;
  int developerControlsPressed = 0;  // counted by the controls: a player's run presses none
  std::map<std::string, int> sounds;  // effects played, by name

  std::vector<Purchase> purchases;
  std::vector<TimelineRow> timeline;
  std::vector<SpanRecord> hours;
  std::vector<SpanRecord> minutesPlayed;  // whole game minutes only
};

void WriteReportJson(const SimReport& report, std::ostream& out);
void WriteTimelineCsv(const SimReport& report, std::ostream& out);
// The first timeline row whose coins are not the start's plus those earned less those spent so far, as
// one line naming it; nothing when every row adds up.
std::optional<std::string> CoinsUnbalanced(const SimReport& report);

}  // namespace sim

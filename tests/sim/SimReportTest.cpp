// What a run's books say for a long run: the coins conserved at every timeline row (a row that does
// not add up is named), and the per-hour and per-minute figures of a short run, which agree with
// its timeline.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "sim/SimReport.h"
#include "sim/SimRun.h"
#include "support/TempDir.h"

namespace sim {
namespace {

// Three seconds on a farm that started with 100 coins: 40 earned, then 25 spent.
SimReport Books() {
  SimReport r;
  r.coinsStart = 100;
  r.timeline = {{1, 100, 0, 0}, {2, 140, 40, 0}, {3, 115, 40, 25}};
  r.coinsEarned = 40;
  r.coinsSpent = 25;
  r.coinsEnd = 115;
  return r;
}

TEST(SimReportTest, CoinsNotConservedAreNamedByTheirRow) {
  EXPECT_EQ(CoinsUnbalanced(Books()), std::nullopt);

  struct Case {
    const char* what;
    void (*spoil)(SimReport&);
    std::string line;
  };
  const Case cases[] = {
      {"a purse 5 short at second 2", [](SimReport& r) { r.timeline[1].coins -= 5; },
       "coins not conserved at game second 2: 100 at the start + 40 earned - 0 spent = 140, but the purse holds 135"},
      {"a spending the books missed", [](SimReport& r) { r.timeline[2].coinsSpent = 0; },
       "coins not conserved at game second 3: 100 at the start + 40 earned - 0 spent = 140, but the purse holds 115"},
      {"a run that ends with another purse", [](SimReport& r) { r.coinsEnd = 90; },
       "coins not conserved at the end of the run: 100 at the start + 40 earned - 25 spent, but the purse holds 90"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimReport r = Books();
    c.spoil(r);
    EXPECT_EQ(CoinsUnbalanced(r), c.line);
    std::ostringstream json;
    WriteReportJson(r, json);
    EXPECT_EQ(nlohmann::json::parse(json.str())["coins_conserved"], false);
  }
}

TEST(SimReportTest, AShortRunReportsItsHourAndMinutesAsItsTimelineShowsThem) {
  farmtest::TempDir dir;
  SimOptions options;
  options.minutes = 2.5;
  options.dataDir = dir.Path() / "data";
  std::ostringstream progress;
  const SimResult result = RunSim(options, progress, false);
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_TRUE(result.played);
  const SimReport& r = result.report;
  ASSERT_EQ(r.timeline.size(), 150u);
  EXPECT_EQ(CoinsUnbalanced(r), std::nullopt);
  EXPECT_GT(r.coinsEarned, 0) << "the books heard the sales";

  // A run shorter than an hour has one hour, as long as the run; whole minutes only.
  ASSERT_EQ(r.hours.size(), 1u);
  const SpanRecord& hour = r.hours.front();
  EXPECT_EQ(hour.index, 1);
  EXPECT_DOUBLE_EQ(hour.gameSeconds, 150.0);
  int most = 0;
  for (const TimelineRow& row : r.timeline) most = std::max(most, row.goodsInFlight);
  EXPECT_GT(most, 0);
  EXPECT_EQ(hour.goodsMax, most);
  EXPECT_EQ(hour.goodsEnd, r.timeline.back().goodsInFlight);
  EXPECT_GT(hour.frameCostMedianUs, 0.0);
  EXPECT_LE(hour.frameCostMedianUs, hour.frameCostP99Us);
  EXPECT_GT(hour.speed, 0.0);
#if defined(__linux__)
  ASSERT_TRUE(hour.memory.has_value());
  EXPECT_GT(hour.memory->residentKb, 1024) << "a game holds more than a megabyte";
  EXPECT_GE(hour.memory->peakResidentKb, hour.memory->residentKb);
#endif

  ASSERT_EQ(r.minutesPlayed.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const SpanRecord& minute = r.minutesPlayed[static_cast<std::size_t>(i)];
    SCOPED_TRACE("minute " + std::to_string(i + 1));
    EXPECT_EQ(minute.index, i + 1);
    EXPECT_DOUBLE_EQ(minute.gameSeconds, 60.0);
    EXPECT_GT(minute.speed, 0.0);
    EXPECT_GT(minute.frameCostMedianUs, 0.0);
    int inMinute = 0;
    for (int s = i * 60; s < (i + 1) * 60; ++s) inMinute = std::max(inMinute, r.timeline[static_cast<std::size_t>(s)].goodsInFlight);
    EXPECT_EQ(minute.goodsMax, inMinute);
    EXPECT_FALSE(minute.memory.has_value()) << "memory is read once an hour";
  }

  std::ostringstream out;
  WriteReportJson(r, out);
  const nlohmann::json j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["coins_conserved"], true);
  ASSERT_EQ(j["hours"].size(), 1u);
  EXPECT_EQ(j["hours"][0]["goods_alive"]["max"], most);
  EXPECT_EQ(j["hours"][0]["goods_alive"]["end"], hour.goodsEnd);
  EXPECT_EQ(j["hours"][0]["memory_kb"].contains("resident"), hour.memory.has_value());

  // The farm's longest wait: from its entry to its first purchase and between purchases, to the end
  // of a run that has not opened every area.
  ASSERT_EQ(r.farms.size(), 1u);
  const FarmRecord& farm = r.farms.front();
  ASSERT_FALSE(farm.allUnlockedSeconds.has_value());
  ASSERT_GE(r.purchases.size(), 1u) << "two and a half minutes buy the first area";
  double last = farm.enteredSeconds, longest = 0.0;
  for (const Purchase& p : r.purchases) {
    longest = std::max(longest, p.seconds - last);
    last = p.seconds;
  }
  longest = std::max(longest, r.gameSeconds - last);
  EXPECT_DOUBLE_EQ(farm.longestWaitSeconds, longest);
  EXPECT_GE(farm.longestWaitSeconds, *farm.firstUnlockSeconds) << "the entry counts as the wait's start";
  EXPECT_EQ(j["farms"][0]["longest_wait_seconds"].get<double>() > 0.0, true);
  ASSERT_EQ(j["per_minute"].size(), 2u);
  EXPECT_EQ(j["per_minute"][1]["minute"], 2);
}

}  // namespace
}  // namespace sim

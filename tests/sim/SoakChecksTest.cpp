// The judgement of a long run (farm_soak_check) on small made-up reports and timelines: each check
// passes what holds, fails what does not with the row, minute or hour that broke it, and skips
// what the files cannot show.
#include <gtest/gtest.h>

#include <sstream>

#include "SoakChecks.h"

namespace soak {
namespace {

using nlohmann::json;
using Verdict = CheckLine::Verdict;

// A text that does not parse fails the running test here, yet an empty timeline comes back so that
// the test goes on. With no columns, the coin check then gives Fail instead of reading a row.
Timeline Parse(const std::string& csv) {
  std::istringstream in(csv);
  std::string error;
  auto t = ParseTimeline(in, error);
  EXPECT_TRUE(t.has_value()) << error;
  return t.value_or(Timeline{});
}

// Each row keeps 50 + earned - spent = coins (50, 80, 60), and the last one agrees with the totals
// in Report. There is no goods_bound column, so the goods check has nothing to judge by.
const char* kTimeline =
    "seconds,coins,coins_earned,coins_spent,goods_in_flight\n"
    "1,50,0,0,10\n"
    "2,80,30,0,12\n"
    "3,60,30,20,11\n";

// A run of `hours` whole hours (the frame and memory per hour given), with a minute list of
// `minuteFrames` and speed `speed` each.
json Report(const std::vector<std::pair<double, double>>& hours, const std::vector<double>& minuteFrames, double speed = 1500.0) {
  // The coins_conserved key is left out on purpose of the rows: CheckSoak takes a report without
  // it as conserved, and a test that needs the key sets it. With no farms, the flat checks find no
  // last farm.
  json r = {{"coins_start", 50}, {"coins_end", 60}, {"coins_earned", 30}, {"coins_spent", 20}, {"farms", json::array()}};
  // Made an array at once, because a default json is null and would stay null for an empty list.
  json h = json::array();
  for (std::size_t i = 0; i < hours.size(); ++i)
    h.push_back({{"hour", i + 1},
                 {"game_seconds", 3600.0},
                 {"frame_cost_us", {{"median", hours[i].first}}},
                 {"memory_kb", {{"resident", hours[i].second}, {"peak", hours[i].second}}}});
  r["hours"] = h;
  // A minute's frame_cost_us is a plain number, while an hour's is an object with a median.
  // CheckSoak reads the two differently, so the shapes must stay as they are.
  json m = json::array();
  for (std::size_t i = 0; i < minuteFrames.size(); ++i)
    m.push_back({{"minute", i + 1}, {"speed", speed}, {"frame_cost_us", minuteFrames[i]}});
  r["per_minute"] = m;
  return r;
}

// Tests look a check up by its name and do not depend on the order of the lines. An unknown name
// is recorded as a failure and also gives a Fail line. The line is returned by copy, so the list
// may be a temporary.
CheckLine Find(const std::vector<CheckLine>& lines, const std::string& name) {
  for (const CheckLine& line : lines)
    if (line.name == name) return line;
  const CheckLine none{Verdict::Fail, "missing", "no such check"};
  ADD_FAILURE() << "no check named " << name;
  return none;
}

// Looks for a part of the text, so a test can leave out the tail with its limits and medians.
bool Says(const CheckLine& line, const std::string& text) { return line.text.find(text) != std::string::npos; }

TEST(SoakChecksTest, CoinsAndGoodsAreJudgedAtEveryRow) {
  const SoakLimits limits;
  const json report = Report({}, {});
  EXPECT_EQ(Find(CheckSoak(report, Parse(kTimeline), limits), "coins conserved").verdict, Verdict::Pass);

  // Row 2 is one coin short: 50 + 30 - 0 = 80 against 79. The comparison has no tolerance, so one
  // coin is enough.
  const auto spoiled = CheckSoak(report, Parse("seconds,coins,coins_earned,coins_spent,goods_in_flight\n1,50,0,0,10\n2,79,30,0,12\n"), limits);
  const CheckLine coins = Find(spoiled, "coins conserved");
  EXPECT_EQ(coins.verdict, Verdict::Fail);
  EXPECT_TRUE(Says(coins, "at game second 2 the purse holds 79, but 50 at the start + 30 earned - 0 spent = 80")) << coins.text;

  // Every row still adds up here, so only the flag can turn the verdict.
  json broken = report;
  broken["coins_conserved"] = false;
  EXPECT_EQ(Find(CheckSoak(broken, Parse(kTimeline), limits), "coins conserved").verdict, Verdict::Fail)
      << "the run's own finding counts too";

  EXPECT_EQ(Find(CheckSoak(report, Parse(kTimeline), limits), "goods bound").verdict, Verdict::Skip) << "no bound column";
  // Row 2 has 12 goods under a bound of 12, which shows that the bound itself is allowed; the row
  // added below has 13.
  const std::string bounded = "seconds,coins,coins_earned,coins_spent,goods_in_flight,goods_bound\n1,50,0,0,10,12\n2,80,30,0,12,12\n";
  EXPECT_EQ(Find(CheckSoak(report, Parse(bounded), limits), "goods bound").verdict, Verdict::Pass);
  const CheckLine above = Find(CheckSoak(report, Parse(bounded + "3,60,30,20,13,12\n"), limits), "goods bound");
  EXPECT_EQ(above.verdict, Verdict::Fail);
  EXPECT_TRUE(Says(above, "at game second 3 13 goods alive, above the bound of 12")) << above.text;
}

TEST(SoakChecksTest, EveryMinuteMustKeepTheSpeedAndTheLateFrameTwiceTheEarlyOneAtMost) {
  SoakLimits limits;
  std::vector<double> frames(60, 10.0);
  json report = Report({}, frames);
  // The list counts from 0 and the minutes from 1, so these are minutes 45 and 51. Both are below
  // the floor of 1000, and the slower one is named.
  report["per_minute"][44]["speed"] = 990.0;
  report["per_minute"][50]["speed"] = 700.0;
  const auto lines = CheckSoak(report, Parse(kTimeline), limits);
  const CheckLine speed = Find(lines, "speed");
  EXPECT_EQ(speed.verdict, Verdict::Fail);
  EXPECT_TRUE(Says(speed, "2 of 60 minutes below 1000x (slowest minute 51: 700x")) << speed.text;
  limits.speedFloor = 500.0;
  EXPECT_EQ(Find(CheckSoak(report, Parse(kTimeline), limits), "speed").verdict, Verdict::Pass);

  // Minutes 31-60 against 11-40: twenty minutes of 25 us make the late median 25 us, above twice 10.
  for (int i = 40; i < 60; ++i) frames[static_cast<std::size_t>(i)] = 25.0;
  // The late window holds ten minutes of 10 us and twenty of 25 us. The 15th and 16th of the 30
  // sorted values are both 25, so the median is 25, above the limit of 2 x 10 = 20. With 19 us
  // instead it stays below.
  const CheckLine grown = Find(CheckSoak(Report({}, frames), Parse(kTimeline), limits), "frame growth");
  EXPECT_EQ(grown.verdict, Verdict::Fail);
  EXPECT_TRUE(Says(grown, "median frame 25.0 us in minutes 31-60, 10.0 us in minutes 11-40")) << grown.text;
  for (int i = 40; i < 60; ++i) frames[static_cast<std::size_t>(i)] = 19.0;
  EXPECT_EQ(Find(CheckSoak(Report({}, frames), Parse(kTimeline), limits), "frame growth").verdict, Verdict::Pass);

  // One minute short of the 40 that the early window needs.
  EXPECT_EQ(Find(CheckSoak(Report({}, std::vector<double>(39, 10.0)), Parse(kTimeline), limits), "frame growth").verdict,
            Verdict::Skip);
  // With timing off, minutes that could be judged still give Skip.
  limits.timing = false;
  for (const char* name : {"speed", "frame growth", "flat frame"})
    EXPECT_EQ(Find(CheckSoak(report, Parse(kTimeline), limits), name).verdict, Verdict::Skip) << name;
}

TEST(SoakChecksTest, TheLastHourIsJudgedAgainstTheFirstHourAfterTheLastFarmWasDone) {
  const SoakLimits limits;
  // Hour 2 is the first to begin after Farm_03 was done (at 50 minutes); hour 4 is the last whole one.
  json report = Report({{30.0, 90000}, {12.0, 50000}, {12.5, 52000}, {13.0, 54000}}, {});
  // Hour 5 lasts only 1200 seconds. If it counted as the last hour, its 99 us would fail the frame
  // check.
  report["hours"].push_back({{"hour", 5}, {"game_seconds", 1200.0}, {"frame_cost_us", {{"median", 99.0}}}});
  // all_unlocked_seconds counts from the farm's entry, so Farm_03 is done at 2000 + 1000 = 3000
  // seconds, minute 50. Hour 1 began before that; hour 2 begins at 3600.
  report["farms"] = json::array({{{"scene", "Farm_01"}, {"entered_seconds", 0.0}, {"all_unlocked_seconds", 1000.0}},
                                 {{"scene", "Farm_03"}, {"entered_seconds", 2000.0}, {"all_unlocked_seconds", 1000.0}}});
  // Hour 4 is within 10% of hour 2: 13.0 us against at most 13.2, and 54000 KB against at most
  // 55000.
  auto lines = CheckSoak(report, Parse(kTimeline), limits);
  EXPECT_EQ(Find(lines, "flat frame").verdict, Verdict::Pass) << Find(lines, "flat frame").text;
  EXPECT_TRUE(Says(Find(lines, "flat frame"), "Farm_03 done at minute 50.0; hour 4 against hour 2")) << Find(lines, "flat frame").text;
  EXPECT_EQ(Find(lines, "flat memory").verdict, Verdict::Pass);

  report["hours"][3]["frame_cost_us"]["median"] = 13.3;  // more than 10% above hour 2's 12
  // Above the 55000 KB that hour 2's 50000 allows.
  report["hours"][3]["memory_kb"]["resident"] = 56000;
  lines = CheckSoak(report, Parse(kTimeline), limits);
  EXPECT_EQ(Find(lines, "flat frame").verdict, Verdict::Fail);
  EXPECT_EQ(Find(lines, "flat memory").verdict, Verdict::Fail);

  // Without Farm_03 done the last two whole hours are compared, and the line says so.
  report["farms"].erase(1);
  // The same hour 4 passes against hour 3: 13.3 us is under 12.5 x 1.1 = 13.75, and 56000 KB under
  // 57200.
  lines = CheckSoak(report, Parse(kTimeline), limits);
  EXPECT_TRUE(Says(Find(lines, "flat frame"), "Farm_03 not done in the run; hour 4 against hour 3")) << Find(lines, "flat frame").text;
  EXPECT_EQ(Find(lines, "flat frame").verdict, Verdict::Pass);
  EXPECT_EQ(Find(lines, "flat memory").verdict, Verdict::Pass);

  // Each erase moves the later hours down, so the three take out hours 2, 3 and 4. Hour 1 and the
  // short hour 5 remain.
  report["hours"].erase(1);
  report["hours"].erase(1);
  report["hours"].erase(1);
  EXPECT_EQ(Find(CheckSoak(report, Parse(kTimeline), limits), "flat memory").verdict, Verdict::Skip) << "one whole hour";
}

TEST(SoakChecksTest, TheHourTableHasARowPerHourWithItsSlowestMinute) {
  json report = Report({{12.0, 51200}, {13.0, 52224}}, std::vector<double>(120, 10.0));
  // Minute 71 falls in hour 2, since (71 - 1) / 60 + 1 = 2 in whole numbers.
  report["per_minute"][70]["speed"] = 800.0;
  const std::string table = HourTable(report);
  std::istringstream in(table);
  std::vector<std::string> rows;
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  // The heading is rows[0], so hour 1 is rows[1].
  ASSERT_EQ(rows.size(), 3u) << table;
  EXPECT_NE(rows[1].find("50.0"), std::string::npos) << rows[1];
  // The hours in this report carry no speed of their own, so 1500x can only come from the minute
  // list.
  EXPECT_NE(rows[1].find("1500x"), std::string::npos) << rows[1];
  EXPECT_NE(rows[2].find("51.0"), std::string::npos) << rows[2];
  EXPECT_NE(rows[2].find("71: 800x"), std::string::npos) << "minute 71 is hour 2's: " << rows[2];
}

TEST(SoakChecksTest, ATimelineOfAnotherShapeIsRefusedWithItsLine) {
  for (const auto& [csv, error] : std::vector<std::pair<std::string, std::string>>{
           {"", "no header line"},
           {"seconds,coins\n1,2\n3\n", "line 3 has 1 cells, the header 2"},
           {"seconds,coins\n1,x\n", "line 2 has \"x\", not a number"}}) {
    std::istringstream in(csv);
    std::string got;
    EXPECT_FALSE(ParseTimeline(in, got).has_value()) << csv;
    EXPECT_EQ(got, error);
  }
}

}  // namespace
}  // namespace soak

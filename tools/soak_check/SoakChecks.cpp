/*
 * Judges a long run from its JSON report and its CSV timeline. ParseTimeline turns the CSV into
 * named columns and rows of numbers, or refuses it with the line at fault. CheckSoak then runs the
 * checks one after another: coins and goods go through the timeline rows, speed and frame growth
 * through the report's minutes, and the flat checks through its whole hours. The checks share no
 * state, and a failed one does not stop the next. HourTable lays out the same report as text and
 * judges nothing.
 */
#include "SoakChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace soak {

namespace {

using nlohmann::json;
using Verdict = CheckLine::Verdict;

// A text longer than the buffer is cut by snprintf, not written past its end.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Whole(double value) { return Fixed(value, 0); }

// A missing key, a value that is not a number and a j that is not an object all give `otherwise`,
// so callers need not test the report's shape first.
double Number(const json& j, const char* key, double otherwise = 0.0) {
  const auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<double>() : otherwise;
}

// Takes its own copy to sort. An even count gives the mean of the middle two: 10, 10, 25, 25 gives
// 17.5. No values give 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  // getline reports no empty cell after a final comma: "1,2," would give two cells, and this adds
  // the third. Without it the count would not match the header's.
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

// Missing columns or a missing start are a Fail and not a Skip, so a run whose coins cannot be
// checked does not pass. The rows come before the run's own flag, since a row gives the more exact
// message.
CheckLine CoinsConserved(const json& report, const Timeline& t) {
  CheckLine line{Verdict::Pass, "coins conserved", ""};
  const auto coins = t.Column("coins"), earned = t.Column("coins_earned"), spent = t.Column("coins_spent"),
             second = t.Column("seconds");
  if (!coins || !earned || !spent || !second || !report.contains("coins_start")) {
    line.verdict = Verdict::Fail;
    line.text = "the timeline or the report lacks the coin columns";
    return line;
  }
  const double start = Number(report, "coins_start");
  for (const auto& row : t.rows) {
    const double books = start + row[*earned] - row[*spent];
    // Compared without tolerance: coins are whole numbers, which a double holds exactly up to
    // 2^53.
    if (row[*coins] == books) continue;
    line.verdict = Verdict::Fail;
    line.text = "at game second " + Whole(row[*second]) + " the purse holds " + Whole(row[*coins]) + ", but " + Whole(start) +
                " at the start + " + Whole(row[*earned]) + " earned - " + Whole(row[*spent]) + " spent = " + Whole(books);
    return line;
  }
  // A report without the flag counts as conserved, and the rows alone decide.
  if (report.value("coins_conserved", true) == false) {
    line.verdict = Verdict::Fail;
    line.text = "the run itself found them not conserved (see its error line)";
    return line;
  }
  // The totals in this text are for the reader; the verdict rests on the rows and the flag.
  line.text = "start + earned - spent = coins at each of " + std::to_string(t.rows.size()) + " timeline rows (" + Whole(start) +
              " + " + Whole(Number(report, "coins_earned")) + " - " + Whole(Number(report, "coins_spent")) + " = " +
              Whole(Number(report, "coins_end")) + ")";
  return line;
}

CheckLine GoodsBound(const Timeline& t) {
  CheckLine line{Verdict::Pass, "goods bound", ""};
  const auto goods = t.Column("goods_in_flight"), bound = t.Column("goods_bound"), second = t.Column("seconds");
  // Without a bound there is nothing to judge, hence Skip. A bound without goods or seconds is a
  // Fail, because the file is then incomplete.
  if (!bound) return {Verdict::Skip, line.name, "the timeline has no goods_bound column"};
  if (!goods || !second) return {Verdict::Fail, line.name, "the timeline has no goods_in_flight column"};
  double most = 0.0, boundAtMost = 0.0;
  for (const auto& row : t.rows) {
    if (row[*goods] > row[*bound])
      return {Verdict::Fail, line.name,
              "at game second " + Whole(row[*second]) + " " + Whole(row[*goods]) + " goods alive, above the bound of " +
                  Whole(row[*bound])};
    // With >= the latest of equal rows wins: 12 goods under a bound of 12 and later 12 under 15
    // reports the bound 15.
    if (row[*goods] >= most) most = row[*goods], boundAtMost = row[*bound];
  }
  line.text = "goods alive within the bound at each of " + std::to_string(t.rows.size()) + " rows (most " + Whole(most) +
              ", bound then " + Whole(boundAtMost) + ")";
  return line;
}

struct Minute {
  int index = 0;
  double speed = 0.0;
  double frameUs = 0.0;
};

// Keeps the report's order, which FrameGrowth relies on when it takes the last entry as the last
// minute. A report without the list gives no minutes.
std::vector<Minute> Minutes(const json& report) {
  std::vector<Minute> minutes;
  const auto it = report.find("per_minute");
  if (it == report.end() || !it->is_array()) return minutes;
  for (const json& m : *it) minutes.push_back({static_cast<int>(Number(m, "minute")), Number(m, "speed"), Number(m, "frame_cost_us")});
  return minutes;
}

CheckLine SpeedFloor(const std::vector<Minute>& minutes, const SoakLimits& limits) {
  const std::string name = "speed";
  if (!limits.timing) return {Verdict::Skip, name, "not judged in this build"};
  // No minutes is a Fail, so a run that measured nothing does not pass; it also keeps min_element
  // below from an empty range.
  if (minutes.empty()) return {Verdict::Fail, name, "the report has no whole game minute"};
  const Minute slowest = *std::min_element(minutes.begin(), minutes.end(),
                                           [](const Minute& a, const Minute& b) { return a.speed < b.speed; });
  int below = 0;
  // Each comparison adds 0 or 1. A minute exactly at the floor is not below it.
  for (const Minute& m : minutes) below += m.speed < limits.speedFloor;
  const std::string slow = "slowest minute " + std::to_string(slowest.index) + ": " + Whole(slowest.speed) + "x";
  if (below > 0)
    return {Verdict::Fail, name,
            std::to_string(below) + " of " + std::to_string(minutes.size()) + " minutes below " + Whole(limits.speedFloor) + "x (" +
                slow + ", median frame " + Fixed(slowest.frameUs, 1) + " us)"};
  return {Verdict::Pass, name, "every one of " + std::to_string(minutes.size()) + " minutes at " + Whole(limits.speedFloor) +
                                   "x or more (" + slow + ")"};
}

// The median frame of minutes [first, last], as the median of their medians.
double WindowFrame(const std::vector<Minute>& minutes, int first, int last) {
  // Chosen by the minute's own number, not by its place in the list; both ends count.
  std::vector<double> frames;
  for (const Minute& m : minutes)
    if (m.index >= first && m.index <= last) frames.push_back(m.frameUs);
  return Median(frames);
}

CheckLine FrameGrowth(const std::vector<Minute>& minutes, const SoakLimits& limits) {
  const std::string name = "frame growth";
  if (!limits.timing) return {Verdict::Skip, name, "not judged in this build"};
  const int last = minutes.empty() ? 0 : minutes.back().index;
  // The early window ends at minute 40, so a shorter run cannot fill it.
  if (last < 40) return {Verdict::Skip, name, "the run is shorter than 40 game minutes"};
  // Minute n is the game time from n-1 to n minutes: game minutes 10 to 40 are minutes 11 to 40.
  const double early = WindowFrame(minutes, 11, 40);
  // The last 30 minutes: a run of 60 gives 31-60. The two windows overlap until the run has 70
  // minutes, when the late one starts at 41.
  const int from = std::max(1, last - 29);
  const double late = WindowFrame(minutes, from, last);
  const std::string text = "median frame " + Fixed(late, 1) + " us in minutes " + std::to_string(from) + "-" + std::to_string(last) +
                           ", " + Fixed(early, 1) + " us in minutes 11-40 (limit " + Fixed(limits.frameGrowth, 1) + "x: " +
                           Fixed(early * limits.frameGrowth, 1) + " us)";
  return {late <= early * limits.frameGrowth ? Verdict::Pass : Verdict::Fail, name, text};
}

struct Hour {
  int index = 0;
  double frameUs = 0.0;
  // Empty when the report has no reading, which is not the same as a reading of 0.
  std::optional<double> residentKb;
};

// When the last farm had every area open, in game seconds since the run began.
std::optional<double> LastFarmDone(const json& report, const std::string& scene) {
  const auto farms = report.find("farms");
  if (farms == report.end() || !farms->is_array()) return std::nullopt;
  for (const json& farm : *farms) {
    if (farm.value("scene", std::string()) != scene) continue;
    const auto done = farm.find("all_unlocked_seconds");
    // The time is counted from the farm's entry, so both are added: entered at 2000 and done 1000
    // later gives 3000. A farm entered but not finished has no number here and gives no result.
    if (done != farm.end() && done->is_number()) return Number(farm, "entered_seconds") + done->get<double>();
  }
  return std::nullopt;
}

// Compares the last whole hour with an earlier one, for frame time and for resident memory. The
// earlier hour is the first that began after the last farm was done, or else the one before the
// last. The text of each line says which was used.
std::vector<CheckLine> Flat(const json& report, const SoakLimits& limits) {
  std::vector<Hour> hours;  // whole hours only
  if (const auto it = report.find("hours"); it != report.end() && it->is_array()) {
    for (const json& h : *it) {
      // A shorter last hour is left out, as its figures do not cover the same time.
      if (Number(h, "game_seconds") < 3600.0) continue;
      Hour hour{static_cast<int>(Number(h, "hour")), 0.0, std::nullopt};
      if (const auto f = h.find("frame_cost_us"); f != h.end() && f->is_object()) hour.frameUs = Number(*f, "median");
      if (const auto m = h.find("memory_kb"); m != h.end() && m->is_object() && m->contains("resident"))
        hour.residentKb = Number(*m, "resident");
      hours.push_back(hour);
    }
  }
  std::vector<CheckLine> lines;
  // Adds both lines, so each check shows up in the result even when neither can be judged.
  const auto skip = [&](const std::string& why) {
    lines.push_back({Verdict::Skip, "flat frame", why});
    lines.push_back({Verdict::Skip, "flat memory", why});
    return lines;
  };
  if (hours.size() < 2) return skip("fewer than two whole game hours");
  // last and base point into hours, so nothing may be added to it from here on.
  const Hour& last = hours.back();
  const Hour* base = nullptr;
  std::string why;
  const auto done = LastFarmDone(report, limits.lastFarm);
  // Hour n begins at (n - 1) x 3600 seconds. Done at 3000 picks hour 2, which begins at 3600; done
  // at exactly 3600 picks hour 2 as well.
  if (done) {
    const std::string at = limits.lastFarm + " done at minute " + Fixed(*done / 60.0, 1);
    // The first hour that began once it was done.
    for (const Hour& h : hours)
      if ((h.index - 1) * 3600.0 >= *done) {
        base = &h;
        break;
      }
    // If the first hour after it is also the last, the hour would be compared with itself and pass
    // whatever it held, so the fallback below is used.
    if (base && base != &last) {
      why = at + "; hour " + std::to_string(last.index) + " against hour " + std::to_string(base->index);
    } else {
      base = nullptr;
      why = at + ", no whole hour after it before the last; ";
    }
  } else {
    why = limits.lastFarm + " not done in the run; ";
  }
  if (!base) {
    // In range, because fewer than two hours returned above.
    base = &hours[hours.size() - 2];
    why += "hour " + std::to_string(last.index) + " against hour " + std::to_string(base->index);
  }
  // A tolerance of 0.1 gives 1.1: from 12 us the last hour may reach 13.2. Only growth is limited;
  // a lower figure passes.
  const double most = 1.0 + limits.flatTolerance;
  const std::string limit = " (limit +" + Whole(limits.flatTolerance * 100.0) + "%; " + why + ")";
  // The switch leaves out the frame check only; memory does not depend on the machine's speed and
  // is still judged.
  if (!limits.timing) {
    lines.push_back({Verdict::Skip, "flat frame", "not judged in this build"});
  } else {
    lines.push_back({last.frameUs <= base->frameUs * most ? Verdict::Pass : Verdict::Fail, "flat frame",
                     "median frame " + Fixed(last.frameUs, 1) + " us, " + Fixed(base->frameUs, 1) + " us before" + limit});
  }
  // One reading missing in either hour is enough to skip, since there is no pair to compare.
  if (!last.residentKb || !base->residentKb) {
    lines.push_back({Verdict::Skip, "flat memory", "the report has no memory readings (not Linux)"});
  } else {
    lines.push_back({*last.residentKb <= *base->residentKb * most ? Verdict::Pass : Verdict::Fail, "flat memory",
                     "resident " + Fixed(*last.residentKb / 1024.0, 1) + " MB, " + Fixed(*base->residentKb / 1024.0, 1) +
                         " MB before" + limit});
  }
  return lines;
}

}  // namespace

// The place found here is valid in every row, because ParseTimeline refuses a row whose width
// differs from the header's. Of two columns with one name the first is taken.
std::optional<std::size_t> Timeline::Column(const std::string& name) const {
  const auto it = std::find(columns.begin(), columns.end(), name);
  if (it == columns.end()) return std::nullopt;
  return static_cast<std::size_t>(it - columns.begin());
}

// `error` is written only when the result is empty; on success it keeps what the caller had in it.
std::optional<Timeline> ParseTimeline(std::istream& in, std::string& error) {
  Timeline t;
  std::string line;
  if (!std::getline(in, line) || line.empty()) {
    error = "no header line";
    return std::nullopt;
  }
  t.columns = Split(line);
  for (int number = 2; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    const std::vector<std::string> cells = Split(line);
    if (cells.size() != t.columns.size()) {
      error = "line " + std::to_string(number) + " has " + std::to_string(cells.size()) + " cells, the header " +
              std::to_string(t.columns.size());
      return std::nullopt;
    }
    std::vector<double> row;
    row.reserve(cells.size());
    for (const std::string& cell : cells) {
      char* end = nullptr;
      const double value = std::strtod(cell.c_str(), &end);
      // strtod stops at the first character it cannot use, so "12x" is found by where it stopped.
      // An empty cell needs its own test, as its start is also its end. "nan" and "inf" do parse,
      // but would spoil the comparisons in the checks.
      if (cell.empty() || end != cell.c_str() + cell.size() || !std::isfinite(value)) {
        error = "line " + std::to_string(number) + " has \"" + cell + "\", not a number";
        return std::nullopt;
      }
      row.push_back(value);
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

// A report without an hours list gives the heading alone. A short last hour gets its row too,
// unlike in Flat.
std::string HourTable(const json& report) {
  std::string table = "hour  minutes  goods max   end  resident MB  peak MB  frame us  p99 us   speed  slowest minute\n";
  const auto hours = report.find("hours");
  if (hours == report.end() || !hours->is_array()) return table;
  const std::vector<Minute> minutes = Minutes(report);
  for (const json& h : *hours) {
    const int index = static_cast<int>(Number(h, "hour"));
    // Stands in for a missing group, so its figures print as 0 or a dash. The references below may
    // bind to it, so it must live as long as they do.
    const json none = json::object();
    const json& goods = h.contains("goods_alive") ? h["goods_alive"] : none;
    const json& frame = h.contains("frame_cost_us") ? h["frame_cost_us"] : none;
    const json& memory = h.contains("memory_kb") ? h["memory_kb"] : none;
    // Minutes 1-60 belong to hour 1 and 61-120 to hour 2: (61 - 1) / 60 + 1 = 2 in whole numbers.
    // Of equally slow minutes the first is kept, and an hour without minutes prints a dash.
    const Minute* slowest = nullptr;
    for (const Minute& m : minutes)
      if ((m.index - 1) / 60 + 1 == index && (!slowest || m.speed < slowest->speed)) slowest = &m;
    char row[200];
    // The strings behind the c_str() calls are temporaries that live until this statement ends, so
    // they must not be moved into pointers set beforehand.
    std::snprintf(row, sizeof row, "%4d  %7.0f  %9.0f %5.0f  %11s  %7s  %8.1f  %6.1f  %6.0f  %s\n", index, Number(h, "game_seconds") / 60.0,
                  Number(goods, "max"), Number(goods, "end"),
                  memory.contains("resident") ? Fixed(Number(memory, "resident") / 1024.0, 1).c_str() : "-",
                  memory.contains("peak") ? Fixed(Number(memory, "peak") / 1024.0, 1).c_str() : "-", Number(frame, "median"),
                  Number(frame, "p99"), Number(h, "speed"),
                  slowest ? (std::to_string(slowest->index) + ": " + Whole(slowest->speed) + "x").c_str() : "-");
    table += row;
  }
  return table;
}

std::string CheckLine::Format() const {
  const char* word = verdict == Verdict::Pass ? "PASS" : verdict == Verdict::Fail ? "FAIL" : "SKIP";
  return std::string(word) + " " + name + ": " + text;
}

// Gives six lines in a fixed order whatever the report holds, as a check that cannot judge adds a
// Skip line instead of leaving itself out.
std::vector<CheckLine> CheckSoak(const json& report, const Timeline& timeline, const SoakLimits& limits) {
  std::vector<CheckLine> lines;
  lines.push_back(CoinsConserved(report, timeline));
  lines.push_back(GoodsBound(timeline));
  const std::vector<Minute> minutes = Minutes(report);
  lines.push_back(SpeedFloor(minutes, limits));
  lines.push_back(FrameGrowth(minutes, limits));
  // The range-for keeps the returned list alive for the loop, so its lines can be moved out.
  for (CheckLine& line : Flat(report, limits)) lines.push_back(std::move(line));
  return lines;
}

}  // namespace soak

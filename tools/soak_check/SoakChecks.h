#pragma once
// The checks of a long `farm sim` run, read from its report (JSON) and timeline (CSV): coins
// conserved at every row, goods alive within their bound, every minute fast enough, the frame not
// grown with play, and frame and memory flat once the last farm is done. Each check gives one line.
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace soak {

struct Timeline {
  std::vector<std::string> columns;
  std::vector<std::vector<double>> rows;
  // The column's index; nothing when the timeline has no such column.
  std::optional<std::size_t> Column(const std::string& name) const;
};

// Nothing, with `error` set to one line, for a text that is not a timeline (no header, a row of
// another width, a cell that is not a number).
std::optional<Timeline> ParseTimeline(std::istream& in, std::string& error);

struct SoakLimits {
  double speedFloor = 1000.0;   // game seconds per wall second, every whole minute
  double frameGrowth = 2.0;     // the last half hour's median frame against minutes 10-40's
  double flatTolerance = 0.10;  // the last hour against the first whole hour after the last farm is done
  bool timing = true;           // false: the checks that depend on the build's speed are skipped
  std::string lastFarm = "Farm_03";
};

struct CheckLine {
  enum class Verdict { Pass, Fail, Skip };
  Verdict verdict = Verdict::Pass;
  std::string name;
  std::string text;
  std::string Format() const;  // "PASS name: text"
};

std::vector<CheckLine> CheckSoak(const nlohmann::json& report, const Timeline& timeline, const SoakLimits& limits);

// The report's hours as a table to read: goods alive, memory, median frame, speed and the slowest
// minute of each.
std::string HourTable(const nlohmann::json& report);

}  // namespace soak

// farm_soak_check --report R.json --timeline T.csv [--speed-floor N] [--no-timing] [--table]: judges a long
// `farm sim` run, one line per check (PASS, FAIL or SKIP); exits 1 when a check fails, 2 when the
// files cannot be read.
#include <fstream>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "SoakChecks.h"

// Loads both inputs before it judges anything, so every exit with 2 happens while standard output
// is still empty. The options fill one set of limits, which goes with the parsed report and
// timeline to the checks, and their verdicts decide the exit code.
int main(int argc, char** argv) {
  CLI::App app{"Checks a long farm sim run from its report and timeline"};
  std::string reportFile;
  std::string timelineFile;
  soak::SoakLimits limits;
  bool noTiming = false;
  bool table = false;
  app.add_option("--report", reportFile, "the run's report (JSON)")->required();
  app.add_option("--timeline", timelineFile, "the run's timeline (CSV)")->required();
  // Without the option the limit keeps its initial value from SoakLimits; 0 is accepted, a
  // negative number is refused.
  app.add_option("--speed-floor", limits.speedFloor, "the least speed of every game minute (default 1000)")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--no-timing", noTiming, "skip the checks that depend on the build's speed (a sanitizer build)");
  app.add_flag("--table", table, "first print the report's hours as a table");
  // Returns from main on --help or bad options, with CLI11's own exit code.
  CLI11_PARSE(app, argc, argv);
  limits.timing = !noTiming;

  nlohmann::json report;
  {
    std::ifstream in(reportFile);
    if (!in) {
      std::cerr << "error: the report \"" << reportFile << "\" cannot be read\n";
      return 2;
    }
    // The false turns exceptions off: malformed text gives a discarded value, caught below
    // together with valid non-objects such as [1].
    report = nlohmann::json::parse(in, nullptr, false);
    if (report.is_discarded() || !report.is_object()) {
      std::cerr << "error: the report \"" << reportFile << "\" is not a JSON object\n";
      return 2;
    }
  }
  std::ifstream in(timelineFile);
  if (!in) {
    std::cerr << "error: the timeline \"" << timelineFile << "\" cannot be read\n";
    return 2;
  }
  std::string error;
  const auto timeline = soak::ParseTimeline(in, error);
  if (!timeline) {
    std::cerr << "error: the timeline \"" << timelineFile << "\": " << error << "\n";
    return 2;
  }
  if (table) std::cout << soak::HourTable(report);
  bool failed = false;
  for (const soak::CheckLine& line : soak::CheckSoak(report, *timeline, limits)) {
    std::cout << line.Format() << "\n";
    // Accumulates, so later lines still print after a failure; Pass, Fail, Skip exits 1, Pass,
    // Skip exits 0.
    failed |= line.verdict == soak::CheckLine::Verdict::Fail;
  }
  return failed ? 1 : 0;
}

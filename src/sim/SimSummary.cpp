/*
 * Prints the closing summary of a run as indented lines under a first line with the speed and
 * seed; the output paths are added only when they were asked for.
 */
#include "sim/SimSummary.h"

#include <cstdio>
#include <string>

namespace sim {

namespace {

// Formats into a local buffer, so the caller's stream keeps its own precision. Fixed(7200 / 60.0,
// 1) gives "120.0"; text past 63 characters would be cut, not overrun.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

void WriteSummary(const SimReport& r, const SimOptions& options, std::ostream& out) {
  out << "farm sim: " << Fixed(r.gameSeconds / 60.0, 1) << " game minutes in " << Fixed(r.wallSeconds, 1) << " s ("
      << Fixed(r.speed, 0) << "x real time), seed " << r.seed << "\n";
  out << "  coins " << r.coinsStart << " -> " << r.coinsEnd << " (earned " << r.coinsEarned << ", spent " << r.coinsSpent << ")\n";
  out << "  areas unlocked " << r.areasUnlocked.size() << ", upgrades bought " << r.upgradesBought << ", workers " << r.workers
      << ", levels won " << r.levelsWon << "\n";
  out << "  frame " << Fixed(r.frameCostMedianUs, 1) << " us median, " << Fixed(r.frameCostP99Us, 1) << " us p99\n";
  out << "  data folder " << r.dataDir << "\n";
  if (!options.report.empty()) out << "  report   " << options.report.string() << "\n";
  if (!options.timeline.empty()) out << "  timeline " << options.timeline.string() << "\n";
  if (!options.plot.empty()) out << "  plot     " << options.plot.string() << "\n";
}

}  // namespace sim

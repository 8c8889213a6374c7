#pragma once
// One `farm sim` run: a headless world on the data folder, the game entered, the built-in player
// at the controls for the asked span of game time, as fast as the machine runs; then the
// application quits as a person's would (everything is saved) and the report is made.
#include <ostream>
#include <string>

#include "sim/SimOptions.h"
#include "sim/SimReport.h"

namespace sim {

struct SimResult {
  bool ok = false;
  std::string error;  // one line, when not ok
  bool played = false;  // the report is whole: a run that failed a check still leaves it to be read
  SimReport report;
};

// `options.dataDir` must name the (existing or new) data folder; `progress` gets the progress bar
// when `showProgress`.
SimResult RunSim(const SimOptions& options, std::ostream& progress, bool showProgress);

}  // namespace sim

#pragma once
// The few lines a run prints at its end, whatever else it was asked to write.
#include <ostream>

#include "sim/SimOptions.h"
#include "sim/SimReport.h"

namespace sim {

void WriteSummary(const SimReport& report, const SimOptions& options, std::ostream& out);

}  // namespace sim

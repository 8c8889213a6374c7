#pragma once
// The run as a picture: coins held and coins earned over game time, with a labelled mark at each
// unlock and each upgrade. A standalone SVG file that any browser or converter shows.
#include <ostream>

#include "sim/SimReport.h"

namespace sim {

void WritePlotSvg(const SimReport& report, std::ostream& out);

}  // namespace sim

#pragma once
// A game moment's pulse: through the farm's haptics manager (one pulse at a time, its durations)
// when the farm scene has one, otherwise straight through the device layer with the manager's
// default durations. Either way the stored "Vibrate" switch decides.
#include "feedback/EVibrateType.h"

namespace GameHaptics {

void Pulse(EVibrateType type);

}  // namespace GameHaptics

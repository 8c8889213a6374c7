#pragma once
// `farm play`: the game in a window. Returns the process's exit code; start-up failures print one
// line on standard error.
#include "app/play/PlayOptions.h"

int RunPlay(const PlayOptions& options);

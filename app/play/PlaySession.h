#pragma once
// `farm play`: the game in a window. Returns the process's exit code (kExitNotSaved when the last
// save failed); start-up failures print one line on standard error. In a web page it starts the
// browser's main loop and does not return.
#include "app/play/PlayOptions.h"

int RunPlay(const PlayOptions& options);

#pragma once
// Skips a test in the browser build (emscripten, its tests run under node) where it needs what that
// build has not: another process, a thread, a FIFO, a file over 2 GiB, glibc's error texts or a
// desktop window. Nothing elsewhere.
#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
#define FARM_SKIP_IN_BROWSER_BUILD(why) GTEST_SKIP() << "not in the browser build: " << (why)
#else
#define FARM_SKIP_IN_BROWSER_BUILD(why) static_cast<void>(0)
#endif

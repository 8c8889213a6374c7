#pragma once
// A shell prefix for child processes that open a window and a GL context. The system's X, D-Bus and
// Mesa libraries are not built with the sanitizers and keep a few allocations until exit, which
// LeakSanitizer would report as leaks of ours and fail the run; the rest of ASan stays on.
namespace farmtest {

inline constexpr const char* kGlChildEnv = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ";

}  // namespace farmtest

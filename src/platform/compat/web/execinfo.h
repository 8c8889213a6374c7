#pragma once
// <execinfo.h> for emscripten, whose C library has none: a wasm program cannot walk its own stack
// from C, so the log's stack texts are empty there (the browser's console shows the JavaScript one).
#ifdef __cplusplus
extern "C" {
#endif
static inline int backtrace(void** frames, int size) {
  (void)frames;
  (void)size;
  return 0;
}
static inline char** backtrace_symbols(void* const* frames, int size) {
  (void)frames;
  (void)size;
  return 0;
}
#ifdef __cplusplus
}
#endif

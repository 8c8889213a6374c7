#!/usr/bin/env bash
# ./run web [test|sim ARGS|serve]: the browser build. Installs Debian's emscripten (and chromium, for
# the page's check), builds the libraries into the cache once (scripts/web/libs.sh), builds the game
# with emscripten into build-web/, then serves it (the default), runs every test under node (test),
# or runs farm sim under node (sim).
#   FARM_WEB_BUILD_DIR  the build folder (default build-web)
#   FARM_WEB_JOBS       parallel jobs (default 4)
#   FARM_WEB_PORT       the port to serve on, on 127.0.0.1 only (default 8017)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${FARM_WEB_BUILD_DIR:-$root/build-web}"
jobs="${FARM_WEB_JOBS:-4}"
export FARM_WEB_JOBS="$jobs"
cmd="${1:-serve}"
shift || true
# The browser check builds the page and drives it in headless Chromium (scripts/web/check/).
if [ "$cmd" = check ]; then exec "$here/check/check.sh" "$@"; fi

# The native build's packages too: its headers (GLM, JSON, CLI11, tweeny, stb, GoogleTest's sources),
# cmake, ninja, and the native compiler SQLite's amalgamation is made with.
"$root/scripts/install-deps.sh"
"$here/install.sh"
start=$SECONDS
FARM_WEB_LIBS="$("$here/libs.sh")"
echo "web: libraries ready ($((SECONDS - start)) s)" >&2
start=$SECONDS
# Other library folders (a new version, a changed recipe): find them all again, not the cached ones.
if [ -f "$build/CMakeCache.txt" ] && [ "$(cat "$build/.farm-web-libs" 2>/dev/null)" != "$FARM_WEB_LIBS" ]; then
  rm -f "$build/CMakeCache.txt"
fi
mkdir -p "$build"
printf '%s' "$FARM_WEB_LIBS" >"$build/.farm-web-libs"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/web/Toolchain.cmake" -DFARM_WEB_LIBS="$FARM_WEB_LIBS" \
  -DFARM_WEB_TARGET=node -DFARM_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
echo "web: game built ($((SECONDS - start)) s)" >&2

case "$cmd" in
  test)
    exec ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@" ;;
  sim)
    exec "$here/node" "$build/app/farm.js" sim "$@" ;;
  serve)
    port="${FARM_WEB_PORT:-8017}"
    echo "web: serving $build on http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build" ;;
  *) echo "usage: ./run web [serve|test|sim ARGS]" >&2; exit 2 ;;
esac

#!/usr/bin/env bash
# ./run web [serve|build|test|sim ARGS]: the browser build. Installs Debian's emscripten (and chromium,
# for the page's check), builds the libraries into the cache once (scripts/web/libs.sh), then:
#   serve (the default)  builds the page (farm.html, farm.js, farm.wasm, farm.data) into
#                        build-web-page/app/ and serves it on 127.0.0.1, printing the address
#   build                builds the page only and prints its folder
#   test                 builds the game for node into build-web/ and runs every test under node
#   sim ARGS             the node build's farm sim
#   FARM_WEB_BUILD_DIR       the node build's folder (default build-web)
#   FARM_WEB_PAGE_BUILD_DIR  the page's build folder (default build-web-page)
#   FARM_WEB_JOBS            parallel jobs (default 4)
#   FARM_WEB_PORT            the port to serve on (default 8017)
#   FARM_WEB_ADDRESS         the address to serve on (default 127.0.0.1; another one, such as 0.0.0.0
#                            for a phone on the same network, is the user's explicit choice)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
jobs="${FARM_WEB_JOBS:-4}"
export FARM_WEB_JOBS="$jobs"
cmd="${1:-serve}"
shift || true
# The browser check builds the page (`build` below) and drives it in headless Chromium.
if [ "$cmd" = check ]; then exec "$here/check/check.sh" "$@"; fi
case "$cmd" in
  serve|build|test|sim) ;;
  *) echo "usage: ./run web [serve|build|test|sim ARGS]" >&2; exit 2 ;;
esac

# The native build's packages too: its headers (GLM, JSON, CLI11, tweeny, stb, GoogleTest's sources),
# cmake, ninja, and the native compiler SQLite's amalgamation is made with.
"$root/scripts/install-deps.sh"
"$here/install.sh"
start=$SECONDS
FARM_WEB_LIBS="$("$here/libs.sh")"
echo "web: libraries ready ($((SECONDS - start)) s)" >&2

# build_in DIR TARGET [CMAKE ARGS]: configures (once) and builds the game for node or for the page.
build_in() {
  local build="$1" target="$2"
  shift 2
  start=$SECONDS
  # Other library folders (a new version, a changed recipe): find them all again, not the cached ones.
  if [ -f "$build/CMakeCache.txt" ] && [ "$(cat "$build/.farm-web-libs" 2>/dev/null)" != "$FARM_WEB_LIBS" ]; then
    rm -f "$build/CMakeCache.txt"
  fi
  mkdir -p "$build"
  printf '%s' "$FARM_WEB_LIBS" >"$build/.farm-web-libs"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/web/Toolchain.cmake" -DFARM_WEB_LIBS="$FARM_WEB_LIBS" \
    -DFARM_WEB_TARGET="$target" -DFARM_BENCH=OFF "$@" >/dev/null
  cmake --build "$build" -j "$jobs"
  echo "web: $target build ready ($((SECONDS - start)) s)" >&2
}

case "$cmd" in
  test|sim)
    build="${FARM_WEB_BUILD_DIR:-$root/build-web}"
    build_in "$build" node
    if [ "$cmd" = test ]; then
      exec ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
    fi
    exec "$here/node" "$build/app/farm.js" sim "$@" ;;
  serve|build)
    page="${FARM_WEB_PAGE_BUILD_DIR:-$root/build-web-page}"
    build_in "$page" page -DFARM_TESTS=OFF
    if [ "$cmd" = build ]; then
      echo "$page/app"
      exit 0
    fi
    port="${FARM_WEB_PORT:-8017}"
    address="${FARM_WEB_ADDRESS:-127.0.0.1}"
    echo "web: the game is at http://$address:$port/farm.html (serving $page/app; Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind "$address" --directory "$page/app" ;;
esac

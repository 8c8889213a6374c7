#!/usr/bin/env bash
# ./run web check: builds the page (the browser build with FARM_WEB_TARGET=page) and runs the
# browser check (check.mjs) on it in Debian's headless Chromium, driven by puppeteer-core, the one
# npm package (package-lock.json), installed with `npm ci` into the library cache once per lock.
#   FARM_WEB_PAGE_DIR  the page's build folder (default build-web-page)
#   FARM_WEB_CACHE     the library cache (default ~/.cache/farm-web)
#   FARM_WEB_JOBS      parallel jobs (default 4)
#   FARM_CHROMIUM      the browser (default /usr/bin/chromium)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
web="$(cd "$here/.." && pwd)"
root="$(cd "$web/../.." && pwd)"
build="${FARM_WEB_PAGE_DIR:-$root/build-web-page}"
jobs="${FARM_WEB_JOBS:-4}"
export FARM_WEB_JOBS="$jobs"
cache="${FARM_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/farm-web}"

"$root/scripts/install-deps.sh"
"$web/install.sh"
# Debian's npm, unless the machine's node brings its own (a node package that conflicts with it).
command -v npm >/dev/null || "$root/scripts/install-deps.sh" "$here/npm-packages.txt"

start=$SECONDS
libs="$("$web/libs.sh")"
if [ -f "$build/CMakeCache.txt" ] && [ "$(cat "$build/.farm-web-libs" 2>/dev/null)" != "$libs" ]; then
  rm -f "$build/CMakeCache.txt"
fi
mkdir -p "$build"
printf '%s' "$libs" >"$build/.farm-web-libs"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/web/Toolchain.cmake" -DFARM_WEB_LIBS="$libs" \
  -DFARM_WEB_TARGET=page -DFARM_TESTS=OFF -DFARM_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
echo "web check: page built ($((SECONDS - start)) s)"

# puppeteer-core, once per lock file; a run that broke off leaves no folder marked complete.
modules="$cache/check-node-$(cat "$here/package.json" "$here/package-lock.json" | sha256sum | cut -c1-12)"
mkdir -p "$cache"
(
  flock 9
  if [ ! -f "$modules/.complete" ]; then
    rm -rf "$modules"
    mkdir -p "$modules"
    cp "$here/package.json" "$here/package-lock.json" "$modules/"
    (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    touch "$modules/.complete"
  fi
) 9>"$cache/check-node.lock"

exec node "$here/check.mjs" --page "$build/app" --modules "$modules" --out "$build/check"

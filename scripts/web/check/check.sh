#!/usr/bin/env bash
# ./run web check: builds the page (`./run web build`) and runs the browser check (check.mjs) on it
# in Debian's headless Chromium, driven by puppeteer-core, the one npm package (package-lock.json),
# installed with `npm ci` into the library cache once per lock file. The check's screenshot and the
# page's console are kept in <page build>/check/.
#   FARM_WEB_CACHE   the library cache (default ~/.cache/farm-web)
#   FARM_CHROMIUM    the browser (default /usr/bin/chromium)
#   and those of ./run web build (FARM_WEB_PAGE_BUILD_DIR, FARM_WEB_JOBS)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
web="$(cd "$here/.." && pwd)"
root="$(cd "$web/../.." && pwd)"
cache="${FARM_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/farm-web}"

# The page; its folder is the build's last line.
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
"$web/run.sh" build | tee "$log"
page="$(tail -1 "$log")"
[ -f "$page/farm.html" ] || { echo "web check: the page's build gave no farm.html in $page" >&2; exit 1; }

# Debian's npm, unless the machine's node brings its own (a node package that conflicts with it).
command -v npm >/dev/null || "$root/scripts/install-deps.sh" "$here/npm-packages.txt"
# puppeteer-core, once per lock file; a run that broke off leaves no folder marked complete.
modules="$cache/check-node-$(cat "$here/package.json" "$here/package-lock.json" | sha256sum | cut -c1-12)"
mkdir -p "$cache"
(
  flock 9
  if [ ! -f "$modules/.complete" ]; then
    rm -rf "$modules"
    mkdir -p "$modules"
    cp "$here/package.json" "$here/package-lock.json" "$modules/"
    (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >&2)
    touch "$modules/.complete"
  fi
) 9>"$cache/check-node.lock"

exec node "$here/check.mjs" --page "$page" --modules "$modules" --out "$(dirname "$page")/check"

#!/usr/bin/env bash
# Builds the browser build's libraries with emscripten from Debian's source packages (and Debian's
# headers for the header-only ones), each into its own folder of the cache:
#   ${FARM_WEB_CACHE:-~/.cache/farm-web}/<recipe>-<Debian version>-<hash of recipe and toolchain>/
# A folder that is complete is used as it is; a new package version, a changed recipe or another
# emscripten makes a new one. Prints the folders, separated by ';', for CMAKE_FIND_ROOT_PATH.
# No prebuilt binary is fetched and no emscripten port is used: only `apt-get source`.
#   FARM_WEB_JOBS  parallel jobs of each library's build (default 4)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cache="${FARM_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/farm-web}"
jobs="${FARM_WEB_JOBS:-4}"
# In build order: imgui stands on SDL2.
recipes=(headers sqlite3 protobuf libsdl2 imgui openssl recastnavigation libmcrypt googletest)

mkdir -p "$cache"
"$here/deb-src.sh" >&2
toolchain_id="emscripten=$(dpkg-query -W -f='${Version}' emscripten) $(sha256sum "$here/libs.sh" | cut -c1-16)"

# The version `apt-get source NAME` fetches.
source_version() {
  apt-get source --print-uris "$1" 2>/dev/null | grep -o "'[^']*\.dsc'" | head -1 |
    sed -e "s/.*\/$1_\(.*\)\.dsc'/\1/" -e 's/%2[bB]/+/g' -e 's/%7[eE]/~/g' -e 's/%3[aA]/:/g'
}
# Versions of installed Debian packages, for recipes built from what the machine has.
installed_versions() {
  dpkg-query -W -f='${Package}=${Version} ' "$@"
}
# Fetches and unpacks a source package (with Debian's patches applied) into the current folder.
fetch_source() {
  local name="$1" version="$2"
  apt-get source --only-source "$name=$version" >fetch.log 2>&1 || { cat fetch.log >&2; return 1; }
  find . -maxdepth 1 -mindepth 1 -type d -name "${name}-*" | head -1
}

declare -A prefix_of
prefixes=()
for recipe in "${recipes[@]}"; do
  file="$here/recipes/$recipe.sh"
  unset -f recipe_version recipe_build
  deps=()
  # shellcheck source=/dev/null
  source "$file"
  version="$(recipe_version)"
  [ -n "$version" ] || { echo "web: no version for $recipe (is deb-src enabled?)" >&2; exit 1; }
  dep_keys=""
  for d in "${deps[@]}"; do dep_keys+="${prefix_of[$d]} "; done
  hash="$(printf '%s\n%s\n%s\n' "$toolchain_id" "$dep_keys" "$(cat "$file")" | sha256sum | cut -c1-12)"
  prefix="$cache/$recipe-$(printf '%s' "$version" | tr -c 'A-Za-z0-9.+_\n-' '_' | cut -c1-60)-$hash"
  prefix_of[$recipe]="$prefix"
  prefixes+=("$prefix")
  [ -f "$prefix/.complete" ] && continue

  exec 9>"$cache/.lock-$recipe"
  flock 9
  if [ ! -f "$prefix/.complete" ]; then
    echo "web: building $recipe $version into $prefix" >&2
    start=$SECONDS
    rm -rf "$prefix" "$prefix.work"
    mkdir -p "$prefix.work" "$prefix"
    set +e
    (set -e; cd "$prefix.work"; recipe_build "$version" "$prefix") >"$prefix.log" 2>&1
    status=$?
    set -e
    if [ $status -ne 0 ]; then
      echo "web: $recipe failed; the last lines of $prefix.log:" >&2
      tail -30 "$prefix.log" >&2
      exit 1
    fi
    rm -rf "$prefix.work"
    echo "$recipe $version built in $((SECONDS - start)) s" >"$prefix/.complete"
    cat "$prefix/.complete" >&2
  fi
  exec 9>&-
done
(IFS=';'; echo "${prefixes[*]}")

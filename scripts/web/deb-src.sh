#!/usr/bin/env bash
# Makes `apt-get source` work: adds deb-src entries for bookworm on the mirror the machine's own
# Debian entry uses, when no deb-src entry is there yet. Does nothing otherwise.
set -euo pipefail
if apt-get source --print-uris sqlite3 >/dev/null 2>&1; then
  exit 0
fi
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# The mirror of the first Debian entry, deb822 (.sources) or one-line (.list), else Debian's own.
mirror=""
security=""
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.sources; do
  while read -r uri; do
    case "$uri" in
      *debian-security*) [ -n "$security" ] || security="$uri" ;;
      *debian*) [ -n "$mirror" ] || mirror="$uri" ;;
    esac
  done < <(sed -n 's/^URIs:[[:space:]]*//p' "$f" | tr ' ' '\n')
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  while read -r uri; do
    case "$uri" in
      *debian-security*) [ -n "$security" ] || security="$uri" ;;
      *debian*) [ -n "$mirror" ] || mirror="$uri" ;;
    esac
  done < <(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/) { print $i; break } }' "$f")
done
mirror="${mirror:-http://deb.debian.org/debian}"
security="${security:-${mirror%/debian}/debian-security}"

echo "web: adding deb-src entries for bookworm ($mirror)" >&2
"${sudo_cmd[@]}" tee /etc/apt/sources.list.d/farm-web-src.sources >/dev/null <<SRC
# Source packages for the browser build's libraries (scripts/web/).
Types: deb-src
URIs: $mirror
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: $security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
"${sudo_cmd[@]}" apt-get update

#!/usr/bin/env bash
# Installs the Debian packages of the browser build (debian-packages.txt beside this file) when
# missing, and enables Debian's source packages for the libraries' recipes.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/../install-deps.sh" "$here/debian-packages.txt" >&2
"$here/deb-src.sh" >&2

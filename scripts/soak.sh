#!/usr/bin/env bash
# A long run of the built-in player, judged: builds Release (build-rel, clang 19), plays
# `farm sim --minutes 600` on a fresh game with its report and timeline, and checks them, one line
# per check (PASS, FAIL or SKIP) after a table of the game hours; exits non-zero when one fails.
#
#   scripts/soak.sh                          ten game hours in the Release build
#   scripts/soak.sh --sanitize               the same in the sanitizer build (build-asan), 60 minutes,
#                                            and no sanitizer report; speed is not judged there
#   scripts/soak.sh --build-dir build --no-build --minutes 60 --speed-floor 100
#                                            a short one in a build already made (what CI runs)
#   scripts/soak.sh --check-only DIR         judges the report.json and timeline.csv left in DIR again
#
# Other options: --minutes M, --seed S, --speed-floor X (game seconds per wall second of every game
# minute, default 1000), --out DIR (default <build dir>/soak).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

minutes=""
seed=1
floor=1000
sanitize=0
build_dir=""
build=1
out=""
check_only=""
usage() { awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "${BASH_SOURCE[0]}" >&2; exit "${1:-2}"; }
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes="${2:?}"; shift 2 ;;
    --seed) seed="${2:?}"; shift 2 ;;
    --speed-floor) floor="${2:?}"; shift 2 ;;
    --sanitize) sanitize=1; shift ;;
    --build-dir) build_dir="${2:?}"; shift 2 ;;
    --no-build) build=0; shift ;;
    --out) out="${2:?}"; shift 2 ;;
    --check-only) check_only="${2:?}"; shift 2 ;;
    -h|--help) usage 0 ;;
    *) echo "soak: unknown option \"$1\"" >&2; usage ;;
  esac
done

if [ "$sanitize" = 1 ]; then
  build_dir="${build_dir:-$root/build-asan}"
  minutes="${minutes:-60}"
  config=(-DCMAKE_BUILD_TYPE=Debug -DFARM_SANITIZE=ON -DFARM_BENCH=OFF)
  timing=(--no-timing)
else
  build_dir="${build_dir:-$root/build-rel}"
  minutes="${minutes:-600}"
  config=(-DCMAKE_BUILD_TYPE=Release)
  timing=(--speed-floor "$floor")
fi
out="${out:-$build_dir/soak}"
checker="$build_dir/tools/farm_soak_check"

failed=0
line() { echo "$1 $2"; [ "$1" != FAIL ] || failed=1; }

if [ -n "$check_only" ]; then
  "$checker" --table --report "$check_only/report.json" --timeline "$check_only/timeline.csv" "${timing[@]}"
  exit $?
fi

if [ "$build" = 1 ]; then
  "$root/scripts/install-deps.sh"
  # clang 19, as ./run builds: Debian 12's g++ 12 miscompiles the game's coroutines.
  cmake -S "$root" -B "$build_dir" -G Ninja "${config[@]}" \
    -DCMAKE_C_COMPILER="${CC:-clang-19}" -DCMAKE_CXX_COMPILER="${CXX:-clang++-19}" >/dev/null
  cmake --build "$build_dir" -j "${SOAK_JOBS:-$(nproc)}" \
    --target farm farm_soak_check farm_content_tables farm_content_files
fi
for tool in "$build_dir/app/farm" "$checker"; do
  [ -x "$tool" ] || { echo "soak: $tool is not built (leave out --no-build)" >&2; exit "${1:-2}"; }
done

# A fresh game each time, so every run is the same seed's same game.
rm -rf "$out"
mkdir -p "$out"
echo "soak: $minutes game minutes, seed $seed, in $build_dir; the files are in $out" >&2
start=$(date +%s)
set +e
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build_dir/app/farm" sim --minutes "$minutes" --seed "$seed" --data-dir "$out/data" --quiet \
  --report "$out/report.json" --timeline "$out/timeline.csv" >"$out/summary.txt" 2>"$out/stderr.log"
code=$?
set -e
took=$(( $(date +%s) - start ))
if [ "$code" = 0 ]; then
  line PASS "run: farm sim ended well after $took s ($(sed -n 1p "$out/summary.txt"))"
else
  line FAIL "run: farm sim exited with $code after $took s: $(grep -m1 -E '^error:|ERROR:|runtime error:' "$out/stderr.log" || tail -n1 "$out/stderr.log")"
fi
if [ "$sanitize" = 1 ]; then
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|UndefinedBehavior|Leak)Sanitizer' "$out/stderr.log"; then
    line FAIL "sanitizers: a report in $out/stderr.log: $(grep -m1 -E 'ERROR:|runtime error:' "$out/stderr.log")"
  else
    line PASS "sanitizers: no report"
  fi
fi
if [ -s "$out/report.json" ] && [ -s "$out/timeline.csv" ]; then
  "$checker" --table --report "$out/report.json" --timeline "$out/timeline.csv" "${timing[@]}" || failed=1
else
  line FAIL "files: the run left no report or timeline in $out"
fi
exit "$failed"

#!/usr/bin/env python3
"""Per game minute speed of a `farm sim` timeline.

Each timeline row is one game second with the mean wall cost of its frames (`frame_cost_us`, the
game's step: the built-in player's own work is outside it). A minute's speed is its 60 s of game
time over the wall time its frames took. With --report, the report's `per_minute` speed (the wall
clock of the whole loop, the player included) is shown beside it.

  tools/minute_speed.py T.csv [--report R.json] [--floor 1000] [--all] [--worst 10]
"""
import argparse
import csv
import json
import sys


def minutes_of(timeline):
    rows = list(csv.DictReader(open(timeline, newline="")))
    out = []
    for start in range(0, len(rows) - 59, 60):
        chunk = rows[start:start + 60]
        fps = 60.0  # frames of 1/60 s in a game second
        wall_us = sum(float(r["frame_cost_us"]) * fps for r in chunk)
        goods = max(int(r["goods_in_flight"]) for r in chunk)
        out.append({"minute": start // 60 + 1, "speed": 60e6 / wall_us if wall_us > 0 else float("inf"),
                    "wall_ms": wall_us / 1000.0, "goods": goods,
                    "unlocks": int(chunk[-1]["areas_unlocked"]) - int(rows[start - 1]["areas_unlocked"] if start else 0)})
    return out


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("timeline")
    p.add_argument("--report")
    p.add_argument("--floor", type=float, default=1000.0)
    p.add_argument("--all", action="store_true", help="every minute, not only the summary and the worst")
    p.add_argument("--worst", type=int, default=10)
    a = p.parse_args()
    minutes = minutes_of(a.timeline)
    if not minutes:
        sys.exit("no whole minute in " + a.timeline)
    loop = {}
    if a.report:
        for m in json.load(open(a.report)).get("per_minute", []):
            loop[int(m["minute"])] = float(m["speed"])

    def line(m):
        extra = "  loop %7.0fx" % loop[m["minute"]] if m["minute"] in loop else ""
        return "minute %3d  %7.0fx  wall %7.1f ms  goods %5d  unlocks %d%s" % (
            m["minute"], m["speed"], m["wall_ms"], m["goods"], m["unlocks"], extra)

    if a.all:
        for m in minutes:
            print(line(m))
    below = [m for m in minutes if m["speed"] < a.floor]
    slowest = min(minutes, key=lambda m: m["speed"])
    print("timeline: %d minutes, slowest %d at %.0fx, %d below %.0fx" % (
        len(minutes), slowest["minute"], slowest["speed"], len(below), a.floor))
    if loop:
        lb = [k for k, v in loop.items() if v < a.floor]
        lk = min(loop, key=loop.get)
        print("report (whole loop): slowest %d at %.0fx, %d below %.0fx" % (lk, loop[lk], len(lb), a.floor))
    print("worst minutes:")
    for m in sorted(minutes, key=lambda m: m["speed"])[:a.worst]:
        print("  " + line(m))
    return 1 if below else 0


if __name__ == "__main__":
    sys.exit(main())

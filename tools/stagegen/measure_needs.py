#!/usr/bin/env python3
"""Measures what each board variant of every stage needs, for stagegen.

Draws the whole table in each variant (stagegen --variant V), plays it with
the bot (playtest), and writes tools/stagegen/StageNeeds.inc: per stage and
variant the plays, the wins and the mean seconds of the clock used, a lost
play counted as 1.25 clocks. Then it rebuilds stagegen and writes the game's
table, each stage in the variant its place on the curve asks for.

  tools/stagegen/measure_needs.py [--build build/release] [--seeds 20]
                                  [--first-seed 21] [-j 3] [--no-props]
                                  [--variants 0,1,2,3,4] [--work DIR]

The seeds default to 21-40, so that a play-test of seeds 1-20 afterwards
judges the curve on plays it was not fitted to.
"""
import argparse
import csv
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TABLE = os.path.join(ROOT, "assets", "stages.txt")
NEEDS = os.path.join(HERE, "StageNeeds.inc")


def clock(stage):
    """The game's clock of a stage, in seconds."""
    if stage <= 99:
        return 300
    if stage <= 199:
        return 360
    if stage <= 249:
        return 420
    return 480


def needs_from_csv(path):
    """stage -> (plays, wins, mean seconds used)."""
    per = {}
    with open(path, newline="") as f:
        for row in csv.DictReader(f):
            s = int(row["stage"])
            c = clock(s)
            won = row["won"] == "1"
            used = c - int(row["seconds_left"]) if won else 1.25 * c
            plays, wins, total = per.get(s, (0, 0, 0.0))
            per[s] = (plays + 1, wins + won, total + used)
    return {s: (p, w, t / p) for s, (p, w, t) in per.items()}


def read_needs():
    """The measured rows already kept, (stage, variant) -> line."""
    kept = {}
    if not os.path.exists(NEEDS):
        return kept
    with open(NEEDS) as f:
        for line in f:
            line = line.strip()
            if not line.startswith("{"):
                continue
            parts = line.strip("{},").split(",")
            s, v = int(parts[0]), int(parts[1])
            if s > 0:
                kept[(s, v)] = line
    return kept


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--first-seed", type=int, default=21)
    ap.add_argument("-j", type=int, default=3)
    ap.add_argument("--no-props", action="store_true")
    ap.add_argument("--variants", default="0,1,2,3,4")
    ap.add_argument("--stages", default="1-300")
    ap.add_argument("--work", default="/tmp/stagegen-needs")
    a = ap.parse_args()

    stagegen = os.path.join(a.build, "tools", "stagegen")
    playtest = os.path.join(a.build, "tools", "playtest")
    kept = read_needs()
    for v in [int(x) for x in a.variants.split(",")]:
        out = os.path.join(a.work, "variant%d" % v)
        subprocess.run([stagegen, "--variant", str(v), TABLE], check=True)
        cmd = [playtest, "--stages", a.stages, "--seeds", str(a.seeds), "--first-seed",
               str(a.first_seed), "-j", str(a.j), "--out", out, "--quiet"]
        if not a.no_props:
            cmd.append("--props")
        subprocess.run(cmd, check=True)
        for s, (p, w, used) in needs_from_csv(os.path.join(out, "playtest.csv")).items():
            kept[(s, v)] = "{%d, %d, %d, %d, %.1f}," % (s, v, p, w, used)

    with open(NEEDS, "w") as f:
        f.write("// stage, variant, plays, wins, mean seconds used; "
                "written by measure_needs.py (seeds %d-%d%s)\n"
                % (a.first_seed, a.first_seed + a.seeds - 1,
                   "" if a.no_props else ", with props"))
        f.write("{0, 0, 0, 0, 0.0},\n")
        for key in sorted(kept):
            f.write(kept[key] + "\n")
    subprocess.run(["cmake", "--build", a.build, "--target", "stagegen", "-j", "4"], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run([stagegen, TABLE], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Times commands side by side: round after round, each command once, in
turn, so that a change in the machine's load falls on all of them alike.
The process and its children are pinned to the given cores.

    interleave.py [--cpus 0,1] [--rounds N] [--warmup N] [--json FILE]
                  NAME=COMMAND ... [--ratio A/B ...]

A COMMAND is split like a shell word list but run without a shell. Each
--ratio prints A's time over B's, of the minimums and of the medians.
--json writes every command's times, in milliseconds, as {NAME: [...]}."""
import argparse
import json
import os
import shlex
import statistics
import subprocess
import sys
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpus", default="0,1")
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--warmup", type=int, default=1)
    parser.add_argument("--ratio", action="append", default=[])
    parser.add_argument("--json")
    parser.add_argument("commands", nargs="+", metavar="NAME=COMMAND")
    args = parser.parse_args()

    os.sched_setaffinity(0, {int(c) for c in args.cpus.split(",")})
    commands = []
    for spec in args.commands:
        name, _, command = spec.partition("=")
        commands.append((name, shlex.split(command)))

    times = {name: [] for name, _ in commands}
    for round_ in range(args.warmup + args.rounds):
        for name, argv in commands:
            start = time.perf_counter()
            result = subprocess.run(argv, stdout=subprocess.DEVNULL)
            elapsed = time.perf_counter() - start
            if result.returncode != 0:
                sys.exit(f"{name} failed with status {result.returncode}: {shlex.join(argv)}")
            if round_ >= args.warmup:
                times[name].append(elapsed * 1000)

    if args.json:
        with open(args.json, "w") as out:
            json.dump(times, out)
    print(f"{args.rounds} interleaved rounds on cores {args.cpus}")
    for name, _ in commands:
        t = times[name]
        print(f"  {name:<28} min {min(t):8.1f} ms   median {statistics.median(t):8.1f} ms")
    for ratio in args.ratio:
        a, _, b = ratio.partition("/")
        ta, tb = times[a], times[b]
        print(f"  {a} / {b}: {min(ta) / min(tb):.2f} (min)   "
              f"{statistics.median(ta) / statistics.median(tb):.2f} (median)")


if __name__ == "__main__":
    main()

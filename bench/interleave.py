#!/usr/bin/env python3
"""Runs commands round by round, each round in a new shuffled order, and writes every time.

    interleave.py --rounds N [--warmup W] [--seed S] [--measure wall|stdout] [--settle COMMAND] \\
        --json OUT NAME=COMMAND ...

Back-to-back batches of one command and then the next are wrecked by the load bursts of a
shared machine; within one round every command meets the same conditions. Each COMMAND runs
through /bin/sh -c with its output discarded. --measure wall (the default) takes the wall time
from start to exit; --measure stdout takes the seconds the command prints itself (a timer that
knows better when its program is ready). --settle runs a command, untimed, after each one: on a
disk, `sync` keeps what a command left unwritten from being written out in the next one's time.
A command that fails stops the run.
"""
import argparse
import json
import random
import subprocess
import sys
import time


def run_once(command, measure):
    start = time.perf_counter()
    result = subprocess.run(["/bin/sh", "-c", command], stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if result.returncode != 0:
        sys.exit("interleave.py: failed (%d): %s\n%s" % (result.returncode, command,
                                                          result.stderr.decode(errors="replace")))
    return float(result.stdout.decode().split()[-1]) if measure == "stdout" else elapsed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, required=True)
    parser.add_argument("--warmup", type=int, default=1)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--measure", choices=("wall", "stdout"), default="wall")
    parser.add_argument("--settle", default="")
    parser.add_argument("--json", required=True)
    parser.add_argument("commands", nargs="+", metavar="NAME=COMMAND")
    options = parser.parse_args()

    commands = dict(item.split("=", 1) for item in options.commands)
    order = list(commands)
    shuffle = random.Random(options.seed)
    rounds = []
    for number in range(options.warmup + options.rounds):
        shuffle.shuffle(order)
        times = {}
        for name in order:
            times[name] = run_once(commands[name], options.measure)
            if options.settle:
                subprocess.run(["/bin/sh", "-c", options.settle], check=True)
        if number >= options.warmup:
            rounds.append({"order": list(order), "seconds": times})
    with open(options.json, "w") as out:
        json.dump({"commands": commands, "measure": options.measure, "rounds": rounds}, out,
                  indent=1)


if __name__ == "__main__":
    main()

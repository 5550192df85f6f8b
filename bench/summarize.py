#!/usr/bin/env python3
"""Tables from interleave.py's rounds: medians of the times, and medians of the per-round ratios.

    summarize.py [--ratios-only] JSON SUBJECT REFERENCE...

Prints one markdown row per command with its median time (unless --ratios-only), then for
SUBJECT the median over
the rounds of SUBJECT's time divided by each REFERENCE's time in the same round, with the
smallest and largest of those ratios. A ratio taken within one round cancels what the
machine's load did to that round; its median over rounds is what the tables report.
"""
import json
import statistics
import sys


def main():
    arguments = sys.argv[1:]
    ratios_only = arguments[0] == "--ratios-only"
    if ratios_only:
        arguments = arguments[1:]
    data = json.load(open(arguments[0]))
    subject, references = arguments[1], arguments[2:]
    rounds = [r["seconds"] for r in data["rounds"]]
    if not ratios_only:
        print("| Command | Median | Min | Max |")
        print("|---|---:|---:|---:|")
        for name in data["commands"]:
            times = [r[name] for r in rounds]
            print("| %s | %s | %s | %s |" % (name, ms(statistics.median(times)), ms(min(times)),
                                             ms(max(times))))
        print()
    print("| %s against | Median of per-round ratios | Range over %d rounds |" %
          (subject, len(rounds)))
    print("|---|---:|---:|")
    for reference in references:
        ratios = [r[subject] / r[reference] for r in rounds]
        print("| %s | %.2f× | %.2f-%.2f× |" % (reference, statistics.median(ratios), min(ratios),
                                              max(ratios)))
    print()


def ms(seconds):
    return "%.1f ms" % (seconds * 1000) if seconds < 10 else "%.2f s" % seconds


if __name__ == "__main__":
    main()

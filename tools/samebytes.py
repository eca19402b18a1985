#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Do several feumat programs print and export the same bytes?

Runs each program once per reading set, in a scratch directory, and holds
its standard output and its feumat_export.csv against those of the first
program, the reference. A program is a command line, so a foreign binary
can run under its emulator:

  tools/samebytes.py build/feumat "qemu-aarch64 -L /usr/aarch64-linux-gnu arm64/feumat"

The reading sets: the inputs of the dialogue tests, and every edge of the
readings' ranges (0 %, the pressure step's pole at 17 400 m, the poles of
the two Magnus fits at -237.3 and -235 degrees C, the largest floats) once
each, always; then the bulk, shuffled: the grid of all the edges' products
and seeded random readings, up to --count sets in all (2000 by default). A
program under an emulator needs few of the bulk: the engine sweep already
compares every number, so here the dialogue, the number text and the export
file's bytes count. Prints one line per program; exits 1 on any difference.
With --list it prints the reading sets, as the browser page's tests take them.
"""
import argparse
import concurrent.futures
import itertools
import json
import os
import random
import shlex
import subprocess
import sys
import tempfile

# The dialogue tests' inputs: line ends, blanks, tabs, letters, no input.
DIALOGUE = [
    "0\n1000\n20\n50\n", "0 1000 20 50\n", "  0\t1000\n\n20 50", "abc\n1000\n20\n50\n", "",
    "450 1013.25 18.5 65\n", "0 1000 24.4 41\n", "690 1007.5 2.4 99\n", "320 1017.5 9.9 86\n",
    "350 1020 -4.1 99\n", "1280 1025 31.7 18\n", "80 982.5 6.1 64\n", "900 985 0.1 45\n",
    "110 985 33.1 56\n", "0 1000 18,5 50\n", "0 1013,25 20 50\n",
]

GRID = {
    "h": ["-400", "0", "450", "1000", "3000", "17400", "17400.5", "20000", "3.4e38"],
    "p": ["0", "1013.25", "-3.4e38"],
    "t": ["-273.15", "-237.3", "-235", "-40", "-0.1", "0", "20", "24.4", "50", "3.4e38"],
    "rh": ["0", "0.5", "50", "100", "130", "-5"],
}


BASE = {"h": "450", "p": "1013.25", "t": "18.5", "rh": "65"}


def readings(count):
    edges = [" ".join(value if key == k else BASE[key] for key in GRID) + "\n"
             for k, values in GRID.items() for value in values]
    sets = list(dict.fromkeys(DIALOGUE + edges))  # the base reading once
    bulk = [" ".join(r) + "\n" for r in itertools.product(*GRID.values())]
    rng = random.Random(20261218)
    bulk += ["%g %g %g %g\n" % (rng.uniform(-500, 6000), rng.uniform(600, 1100), rng.uniform(-45, 55),
                                rng.uniform(0, 110)) for _ in range(count - len(sets) - len(bulk))]
    rng.shuffle(bulk)
    return sets + bulk[:max(0, count - len(sets))]


def run(command, stdin):
    """Standard output and export file of one run, as bytes."""
    with tempfile.TemporaryDirectory() as cwd:
        out = subprocess.run(command, input=stdin.encode(), stdout=subprocess.PIPE, cwd=cwd,
                             check=False, timeout=60).stdout
        path = os.path.join(cwd, "feumat_export.csv")
        csv = open(path, "rb").read() if os.path.exists(path) else b"(none)"
    return out + b"\0" + csv


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--count", type=int, default=2000)
    parser.add_argument("--list", action="store_true", help="print the reading sets as JSON, run nothing")
    parser.add_argument("programs", nargs="*", help="reference first")
    args = parser.parse_args()
    if args.list:
        json.dump(readings(args.count), sys.stdout)
        return 0
    if not args.programs:
        parser.error("no program given")
    commands = [shlex.split(p) for p in args.programs]
    for c in commands:
        c[-1] = os.path.abspath(c[-1])  # runs in scratch directories
    sets = readings(args.count)
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        results = [list(pool.map(lambda s, c=c: run(c, s), sets)) for c in commands]
    failed = False
    for program, result in zip(args.programs[1:], results[1:]):
        differ = [s for s, a, b in zip(sets, results[0], result) if a != b]
        print(f"{program}: {len(sets)} readings, {len(differ)} differences")
        for s in differ[:5]:
            print(f"  differs on {s!r}")
        failed = failed or bool(differ)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

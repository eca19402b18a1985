# SPDX-License-Identifier: MIT
"""The built calculator on the reference data, for tools/accuracy_table.py
and tools/accuracy_plot.py.

The reference rows are tests/data/reference.csv (PsychroLib 1.1.1 over
liquid water at 1013.25 hPa, and the standard atmosphere at 0 to 3000 m).
Each row is run through the real program in a scratch directory, with its
altitude, 1013.25 hPa at sea level, its temperature and humidity, and its
fifteen printed values are read back.
"""
import csv
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent


def binary():
    """The program named on the command line, else ./build/feumat."""
    return (pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "feumat").resolve()


def results(program, readings):
    """The fifteen printed values of one run, as floats."""
    with tempfile.TemporaryDirectory() as cwd:
        out = subprocess.run([str(program)], input=readings, capture_output=True, text=True,
                             cwd=cwd, check=True).stdout
    body = out.split("Ergebnisse :", 1)[1].split("\n\n")[1:16]
    return [float(line.split(" : ")[-1].split(" betraegt ")[-1].split(" ")[0]) for line in body]


def rows(program):
    """Every reference row, its values as floats, with the program's
    results of its readings under "feumat"."""
    out = []
    for row in csv.DictReader(open(ROOT / "tests" / "data" / "reference.csv")):
        row = {key: float(value) for key, value in row.items()}
        row["feumat"] = results(program, f'{row["altitude_m"]:g} 1013.25 {row["t_C"]:g} {row["rh_pct"]:g}\n')
        out.append(row)
    return out

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""feumat_hx as a command: its calls, its usage errors, its exit status and
its channels, as its manual page doc/feumat_hx.1 states them.

  hx_cli_test.py build/feumat_hx build/feumat

Truth comes from the manual page (the options it names, the exit status:
0 done, 1 file unreadable, table refused or output not written, 2 a usage
error, one line on standard error and nothing on standard output), the
reader's refusals as series_test.py states them, the barometric step for
the pressure at the place, and numbers that are the same float however
they are written.
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

import hx_test as hx
from series_test import DATA, REFUSED

PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "doc", "feumat_hx.1")
KELLER = os.path.join(DATA, "keller-2026.csv")
GOOD = ["450", "1013.25", "18.5", "65"]
PLACE = ["0", "1013.25"]


def run(*args, stdout=subprocess.PIPE):
    out = subprocess.run([hx.HX, *args], stdout=stdout, stderr=subprocess.PIPE)
    return out.returncode, out.stdout or b"", out.stderr.decode("utf-8")


def page_options():
    """The options the manual page's OPTIONS section names, without --help's -h."""
    with open(PAGE, encoding="utf-8") as f:
        text = f.read()
    section = text.split(".SH OPTIONS\n")[1].split("\n.SH ")[0]
    return set(re.findall(r"^\.B[IR]? (\\-\\-[a-z]+)", section, re.M))


class UsageErrors(unittest.TestCase):
    # (arguments, the word the message must name, or None where there is none)
    BAD = [
        (["--foo", *GOOD], "--foo"),
        (["-x", *GOOD], "-x"),
        ([*GOOD, "--wand"], "--wand"),
        ([*GOOD, "--aussen", "5"], "--aussen"),
        (["--reihe"], "--reihe"),
        (["--wand", "abc", *GOOD], "abc"),
        (["--aussen", "5", "8O", *GOOD], "8O"),
        (["--wand", "12,5", *GOOD], "12,5"),
        ([*GOOD, "77"], "77"),
        (["0", "1013.25", "18,5", "65"], "18,5"),  # a decimal comma: once read as 18
        (["0", "1013.25", "abc", "65"], "abc"),  # once read as 0
        (["0", "1013.25", "nan", "65"], "nan"),
        (["0", "1e400", "18.5", "65"], "1e400"),
        (["0", "1013.25 18.5", "65", "1"], "1013.25 18.5"),
        ([], None),  # once a diagram for p = 0 hPa
        (["0", "1013.25", "18.5"], None),
        (["--reihe", KELLER, "0"], None),
        (["--reihe", KELLER, *PLACE, "18.5"], "18.5"),
        (["--csv", *GOOD], "--csv"),
        (["--zusammenfassung", *GOOD], "--zusammenfassung"),
        (["--reihe", KELLER, "--wand", "12", *PLACE], "--wand"),
        (["--reihe", KELLER, "--vergleich", *PLACE], "--vergleich"),
        (["--reihe", KELLER, "--csv", "--zusammenfassung", *PLACE], "--zusammenfassung"),
        (["--zeit", *GOOD], "--zeit"),
        (["--reihe", KELLER, "--zeit", "--csv", *PLACE], "--zeit"),
        (["--wand", "1", "--wand", "2", *GOOD], "--wand"),
    ]

    def test_each_is_one_line_naming_it_and_status_2(self):
        for args, word in self.BAD:
            with self.subTest(args=args):
                status, out, err = run(*args)
                self.assertEqual((status, out), (2, b""))
                self.assertRegex(err, r"\Afeumat_hx: [^\n]+\n\Z")
                if word is not None:
                    self.assertIn(word, err)


class Help(unittest.TestCase):
    def test_help_on_stdout_names_the_pages_options(self):
        options = page_options()
        self.assertEqual(len(options), 16, options)  # the page's own list: fifteen options and --help
        for args in (["--help"], ["-h"], [*GOOD, "--help"]):
            with self.subTest(args=args):
                status, out, err = run(*args)
                self.assertEqual((status, err), (0, ""))
                text = out.decode("utf-8")
                self.assertIn("feumat_hx --reihe", text)
                named = set(re.findall(r"(?<![\w-])--[a-z]+", text))
                self.assertEqual(named, {o.replace("\\-", "-") for o in options})


class Files(unittest.TestCase):
    def test_unreadable_file_status_1(self):
        with tempfile.TemporaryDirectory() as scratch:
            for path in (os.path.join(scratch, "fehlt.csv"), scratch):
                with self.subTest(path=path):
                    status, out, err = run("--reihe", path, *PLACE)
                    self.assertEqual((status, out), (1, b""))
                    self.assertRegex(err, r"\Afeumat_hx: " + re.escape(path) + r": [^\n]+\.\n\Z")

    def test_refused_table_status_1_with_the_readers_sentence(self):
        for name, sentence in REFUSED.items():
            path = os.path.join(DATA, name)
            for output in ([], ["--csv"], ["--zusammenfassung"], ["--zeit"]):
                with self.subTest(name=name, output=output):
                    status, out, err = run("--reihe", path, *output, *PLACE)
                    self.assertEqual((status, out, err), (1, b"", f"feumat_hx: {path}: {sentence}\n"))

    def test_full_disk_status_1(self):
        for args in (GOOD, ["--vergleich", "--wand", "12", *GOOD], ["--reihe", KELLER, "--csv", *PLACE]):
            with self.subTest(args=args), open("/dev/full", "wb") as full:
                status, _, err = run(*args, stdout=full)
                self.assertEqual(status, 1)
                self.assertRegex(err, r"\Afeumat_hx: [^\n]+\n\Z")


class ValidCalls(unittest.TestCase):
    def test_the_same_numbers_written_otherwise_give_the_same_bytes(self):
        status, want, err = run("--wand", "12.5", "--aussen", "-2", "80", *GOOD)
        self.assertEqual((status, err), (0, ""))
        # The pressure at the place by the report's barometric step, to one decimal.
        p = 1013.25 - 450 / (8.7 - 0.0005 * 450)
        self.assertIn(f"<title>h,x-Diagramm für p = {p:.1f}\u00a0hPa".replace(".", ","), want.decode("utf-8"))
        for args in ([*GOOD, "--aussen", "-2", "80", "--wand", "12.5"],
                     ["--aussen", "-2.0", "8e1", "--wand", "+12.50", "4.5e2", " 1013.25 ", "18.50", "65."]):
            with self.subTest(args=args):
                self.assertEqual(run(*args), (0, want, ""))

    def test_a_negative_reading_is_a_number_not_an_option(self):
        status, out, err = run("0", "1013.25", "-5", "80")
        self.assertEqual((status, err), (0, ""))
        self.assertIn(f"Zustand: Temperatur {hx.MINUS}5,0{hx.NB}°C", out.decode("utf-8"))

    def test_series_result_file(self):
        status, out, err = run("--reihe", KELLER, "--csv", *PLACE)
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out.count(b"\n"), 2 + 730)  # two header lines; the fixture's year of two readings a day


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=1).result
    sys.exit(0 if result.wasSuccessful() else 1)

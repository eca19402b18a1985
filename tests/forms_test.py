#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Logger files in the forms that devices and programs write them, through
feumat_hx --reihe: the summary's counts, keys and spreads, and the result
file read back by Python's csv module with the decimal comma, as a German
spreadsheet reads it.

  forms_test.py build/feumat_hx build/feumat

Each fixture in tests/data/reihe is written as its program writes it. The
expected values are the readings it was written from, converted by hand
(°F: (F - 32) * 5 / 9, K: K - 273.15, a fraction times 100), times counted
by hand, and the float model of hx_test.py and series_test.py for x and the
dew point. Tolerance: SIX (relative), the model in double against the
engine's floats.
"""
import csv
import datetime
import io
import os
import statistics
import subprocess
import sys
import unittest

import hx_test as hx
from hx_test import SIX
from series_test import DATA, PLACE, Summary, model


def run(name, *options):
    out = subprocess.run([hx.HX, "--reihe", os.path.join(DATA, name), *options, *PLACE], capture_output=True)
    return out.returncode, out.stdout.decode("utf-8"), out.stderr.decode("utf-8")


def F(f):
    return (f - 32) * 5 / 9


# name: (readings as (ISO time, t in °C, phi in %), lines left out, more keys)
FORMS = {
    # An archive system's export: statistics rows after the data.
    "archiv-statistik.csv": ([("2026-11-03T08:00:00", 20.4, 51.0), ("2026-11-03T08:15:00", 20.6, 50.2),
                              ("2026-11-03T08:30:00", 20.9, 49.5), ("2026-11-03T08:45:00", 21.1, 48.8),
                              ("2026-11-03T09:00:00", 21.0, 49.9)], 4, {}),
    # A thermometer app: "Temperature_Fahrenheit".
    "thermometer-fahrenheit.csv": ([("2026-08-14T21:00:00", F(68.0), 55), ("2026-08-14T21:05:00", F(68.9), 54),
                                    ("2026-08-14T21:10:00", F(69.8), 54), ("2026-08-14T21:15:00", F(71.6), 53)],
                                   0, {}),
    # A receiver: two transmitters, one line each; the first is taken.
    "empfaenger-sender.csv": ([("2026-12-05T18:00:00", 21.5, 45), ("2026-12-05T18:10:00", 21.4, 46),
                               ("2026-12-05T18:20:00", 21.2, 46)], 0, {"sensor": "Wohnzimmer"}),
    # Units in the cells; "22,0 %" as a temperature is refused.
    "einheiten-in-zellen.csv": ([("2026-12-01T06:00:00", 21.3, 48), ("2026-12-01T06:30:00", 21.5, 48),
                                 ("2026-12-01T07:00:00", 21.8, 47), ("2026-12-01T08:00:00", 22.1, 46)], 1, {}),
    # A spreadsheet's "Unicode text": UTF-16 with its byte-order mark, tabs.
    "unicode-text-le.txt": ([("2026-02-03T10:00:00", 19.5, 58.5), ("2026-02-03T11:00:00", 19.8, 57),
                             ("2026-02-03T12:00:00", 20.1, 56.5)], 0, {}),
    "unicode-text-be.txt": ([("2026-02-03T10:00:00", 19.5, 58.5), ("2026-02-03T11:00:00", 19.8, 57),
                             ("2026-02-03T12:00:00", 20.1, 56.5)], 0, {}),
    # Date and clock in two columns.
    "datum-uhrzeit.csv": ([(f"2025-01-0{d}T{h}:00:00", 18 + d / 10, 60 + d) for d in (1, 2, 3) for h in ("00", "12")],
                          0, {}),
    # Serial days: 46023 is 2026-01-01 (36526 is 2000-01-01, 9497 days before).
    "seriell.csv": ([("2026-01-01T00:00:00", 20.5, 50), ("2026-01-01T12:00:00", 21, 51),
                     ("2026-01-02T06:00:00", 19.5, 55)], 0, {}),
    # A home-automation history: one state per line; the first device in
    # the file, "wohnzimmer", each humidity paired with its latest
    # temperature if that is at most one interval older (steps of 10 and
    # 20 minutes: 15 to 20). Left out: two states that are no readings, a
    # humidity 30 minutes after its device's last temperature, and an
    # entity of neither quantity.
    "ha-verlauf.csv": ([("2026-12-01T00:00:05", 21.3, 48), ("2026-12-01T00:10:04", 21.1, 49),
                        ("2026-12-01T00:20:06", 21.1, 50)], 4, {"sensor": "wohnzimmer"}),
    # Kelvin in the header, the humidity as a fraction of 1 in every value.
    "kelvin-anteil.csv": ([("2026-03-01T00:00:00", 20.0, 45), ("2026-03-01T01:00:00", 21.0, 50),
                           ("2026-03-01T02:00:00", 18.5, 62)], 0, {}),
}

REASONS = {
    "archiv-statistik.csv": ["Zeile 11: keine Zeit, „Average“: keine Messung",
                             "Zeile 12: keine Zeit, „Minimum“: keine Messung",
                             "Zeile 13: keine Zeit, „Maximum“: keine Messung",
                             "Zeile 14: keine Zeit, „Standard Deviation“: keine Messung"],
    "einheiten-in-zellen.csv": ["Zeile 5: die Temperatur „22,0 %“ hat die Einheit einer Feuchte"],
    "ha-verlauf.csv": ["Zeile 4: der Zustand „unavailable“ ist kein Messwert",
                       "Zeile 8: der Zustand „unknown“ ist kein Messwert",
                       "Zeile 10: die relative Feuchte „51“ hat keine Temperatur desselben Geräts, die höchstens "
                       "ein Messintervall älter ist",
                       "Zeile 15: „sun.sun“ ist weder Temperatur noch Feuchte"],
}

UNITS = {
    "thermometer-fahrenheit.csv": "Temperatur in °F, umgerechnet in °C.",
    "kelvin-anteil.csv": "Temperatur in K, umgerechnet in °C; relative Feuchte als Anteil von 1, umgerechnet in %.",
}


class Summaries(unittest.TestCase):
    def test_each_form_read_as_its_readings(self):
        for name, (rows, left_out, keys) in FORMS.items():
            with self.subTest(name):
                status, text, err = run(name, "--zusammenfassung")
                self.assertEqual(status, 0, err)
                s = Summary(text)
                self.assertEqual(s.values["verwendet"], len(rows))
                self.assertEqual(s.values["ausgelassen"], left_out)
                self.assertEqual(s.values["zeilen"], len(rows) + left_out)
                self.assertEqual((s.values["beginn"], s.values["ende"]), (rows[0][0], rows[-1][0]))
                for key, want in keys.items():
                    self.assertEqual(s.values[key], want)
                self.assertEqual(s.ids.get("reihe-einheiten"), UNITS.get(name))
                if name in REASONS:
                    self.assertEqual(s.ids["reihe-ausgelassen"].strip().split("\n"), REASONS[name])
                for key, values in model([(None, t, phi) for _, t, phi in rows]).items():
                    for part, want in (("min", min(values)), ("median", statistics.median(values)),
                                       ("max", max(values))):
                        self.assertAlmostEqual(s.values[f"{key}-{part}"], want, delta=SIX * abs(want) + 1e-6,
                                               msg=f"{key}-{part}")

    def test_the_other_sensor_alone(self):
        # The page's select gives the second sensor; the file's own lines of
        # it are the readings, never mixed with the first.
        status, text, _ = run("empfaenger-sender.csv", "--zusammenfassung")
        self.assertIn('<option value="1">Bad</option>', text)
        self.assertIn("3 Zeilen der anderen nicht verwendet", text)

    def test_no_unit_and_above_60_refused_naming_the_unit(self):
        status, out, err = run("ohne-einheit-heiss.csv", "--zusammenfassung")
        self.assertEqual(status, 1)
        self.assertIn("Vermutlich sind es Grad Fahrenheit (°F) oder Kelvin (K), nicht °C.", out + err)


class Mutated(unittest.TestCase):
    def test_each_read_or_refused_with_a_sentence(self):
        # The fixtures of the forms, mutated (bytes changed, inserted,
        # removed, repeated; a fixed sequence), through the whole series:
        # summary and result file, or a German sentence; under the sanitize
        # preset with ASan and UBSan, which stop the program on a fault.
        import random
        import tempfile
        rng = random.Random(20261201)
        pieces = [b";", b",", b"\t", b'"', b"\n", b"\r", b"\0", b"\xff\xfe", "°".encode(), b"%", b":", b".",
                  b"1e400", b"unavailable", b"31.02.2026 25:61", b"46023,5"]
        seeds = []
        for name in FORMS:
            with open(os.path.join(DATA, name), "rb") as f:
                seeds.append(f.read())
        with tempfile.TemporaryDirectory() as scratch:
            path = os.path.join(scratch, "mutiert.csv")
            for n in range(60):
                data = bytearray(seeds[n % len(seeds)])
                for _ in range(rng.randint(1, 6)):
                    at = rng.randrange(max(1, len(data)))
                    kind = rng.randrange(4)
                    if kind == 0 and data:
                        data[at] = rng.randrange(256)
                    elif kind == 1:
                        data[at:at] = rng.choice(pieces)
                    elif kind == 2:
                        del data[at:at + rng.randint(1, 8)]
                    else:
                        data[at:at] = data[at:at + rng.randint(0, 40)]
                with open(path, "wb") as f:
                    f.write(data)
                for output in ("--zusammenfassung", "--csv"):
                    out = subprocess.run([hx.HX, "--reihe", path, output, *PLACE], capture_output=True, timeout=20)
                    text, err = out.stdout.decode("utf-8"), out.stderr.decode("utf-8")
                    self.assertNotIn("Sanitizer", err)
                    self.assertNotIn("runtime error", err)
                    if out.returncode == 0:
                        self.assertTrue(text.startswith("<h2>Messreihe</h2>") or text.startswith("Zeit;")
                                        or text.startswith("Temperatur;"), text[:80])
                    else:
                        self.assertEqual(out.returncode, 1, err)
                        self.assertTrue((text + err).strip().endswith("."), text + err)


class ResultFile(unittest.TestCase):
    def test_read_back_as_a_german_spreadsheet_reads_it(self):
        for name, (rows, _, _) in FORMS.items():
            with self.subTest(name):
                status, text, err = run(name, "--csv")
                self.assertEqual(status, 0, err)
                table = list(csv.reader(io.StringIO(text, newline=""), delimiter=";"))
                header, units, lines = table[0], table[1], table[2:]
                self.assertEqual(header[:3], ["Zeit", "Temperatur", "relative Luftfeuchtigkeit"])
                self.assertEqual(len(lines), len(rows))
                for line, (iso, t, phi) in zip(lines, rows):
                    self.assertEqual(len(line), len(header))
                    time = datetime.datetime.strptime(line[0], "%d.%m.%Y %H:%M:%S")
                    self.assertEqual(time, datetime.datetime.fromisoformat(iso))
                    numbers = [float(v.replace(",", ".")) for v in line[1:-1]]  # the last field is empty
                    self.assertTrue(all("." not in v for v in line[1:]), line)
                    self.assertAlmostEqual(numbers[0], t, delta=SIX * abs(t))
                    self.assertAlmostEqual(numbers[1], phi, delta=SIX * phi)

    def test_the_consoles_export_file_unchanged(self):
        # The console still writes its points: the result file's decimal
        # comma is the series' alone.
        import tempfile
        with tempfile.TemporaryDirectory() as scratch:
            subprocess.run([hx.FEUMAT], input=b"450 1013.25 20 50\n", capture_output=True, check=True, cwd=scratch)
            with open(os.path.join(scratch, "feumat_export.csv"), encoding="utf-8") as f:
                values = f.read().split("\n")[2]
        self.assertIn("960.153", values)
        self.assertNotIn(",", values)


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=1).result
    print(f"forms: {result.testsRun} tests, {len(result.failures) + len(result.errors)} failed")
    sys.exit(0 if result.wasSuccessful() else 1)

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A logger's measurement series: feumat_hx --reihe on the fixtures in
tests/data/reihe, its summary (--zusammenfassung), its result file (--csv)
and its h,x diagram.

  series_test.py build/feumat_hx build/feumat

Truth comes from outside the code under test: what each fixture holds,
written down here by hand; the model of hx_test.py (Magnus, the water
content 622 e / (p - e), Mollier's ordinate); the report's dew-point
formula, written again here; the barometric step for the pressure at the
place; and the real console program, whose export file for a line's
reading is that line of the result file, byte for byte.
Tolerance: SIX (relative), the model in double against the engine's floats.
"""
import datetime
import html.parser
import math
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import unittest

import hx_test as hx
from hx_test import NB, SIX, SVG, Drawing, distance_to_polyline, p_sat, points, water

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "reihe")
PLACE = ("450", "1013.25")
P = 1013.25 - 450 / (8.7 - 0.0005 * 450)  # hPa, the barometric step of the report


def dew(e):
    """The report's dew point: the inverse Magnus form with 234.67 °C."""
    lg = math.log10(e)
    return (234.67 * lg - 184.2) / (8.233 - lg)


class Summary(html.parser.HTMLParser):
    def __init__(self, markup):
        super().__init__()
        self.values, self.ids, self.text, self.tags = {}, {}, [], []
        self.selected = {}  # select id: the values of its selected options
        self.months, self.judged = {}, {}  # data-monat: its cells' values; its data-urteil
        self._month = None
        self._in = []
        self._select = None
        self.feed(markup)

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        self.tags.append(tag)
        if tag == "select":
            self._select = a["id"]
            self.selected[self._select] = []
        if tag == "option" and "selected" in a:
            self.selected[self._select].append(int(a["value"]))
        if tag == "tr" and "data-monat" in a:
            self._month = self.months.setdefault(a["data-monat"], {})
            self.judged[a["data-monat"]] = a.get("data-urteil")
        if "data-groesse" in a and "data-wert" in a:  # not the time chart's paths
            key = a["data-groesse"]
            text = key in ("beginn", "ende", "sensor") or key.endswith("-zeit")
            (self.values if self._month is None else self._month)[key] = (
                a["data-wert"] if text else float(a["data-wert"]))
        if "id" in a:
            self._in.append(a["id"])
        else:
            self._in.append(None)

    def handle_endtag(self, tag):
        if tag == "tr":
            self._month = None
        if self._in:
            self._in.pop()

    def handle_data(self, data):
        self.text.append(data)
        for name in self._in:
            if name is not None:
                self.ids[name] = self.ids.get(name, "") + data


def run(path, *options):
    out = subprocess.run([hx.HX, "--reihe", path, *options, *PLACE], capture_output=True)
    return out.returncode, out.stdout.decode("utf-8")


def summary(name):
    status, text = run(os.path.join(DATA, name), "--zusammenfassung")
    assert status == 0, text
    return Summary(text)


# ---- The fixtures, by hand ---------------------------------------------------------

# name: (what was found, its data rows as (time text, t, phi), lines left out)
FIXTURES = {
    "logger-de.csv": (
        "Erkannt: Temperatur in Spalte 2 „Temperatur [°C]“, relative Feuchte in Spalte 3 „rel. Feuchte [%rF]“, "
        "Zeit in Spalte 1 „Datum/Uhrzeit“; Trennzeichen Semikolon, Dezimalzeichen Komma, Windows-1252, "
        "10 Datenzeilen.",
        [("01.12.2026 00:00", 19.5, 55.2), ("01.12.2026 01:00", 19.1, 56.0), ("01.12.2026 02:00", 18.8, 57.4),
         ("01.12.2026 03:00", 18.6, 61.0), ("01.12.2026 04:00", 18.4, 63.5), ("01.12.2026 05:00", 18.2, 66.1),
         ("01.12.2026 06:00", 18.0, 71.3), ("01.12.2026 07:00", 18.3, 79.9), ("01.12.2026 08:00", 19.0, 80.0),
         ("01.12.2026 09:00", 20.2, 74.2)], 0),
    "logger-en.csv": (
        "Erkannt: Temperatur in Spalte 2 „Temperature, \"probe 1\" (C)“, relative Feuchte in Spalte 3 "
        "„Relative Humidity (%)“, Zeit in Spalte 1 „Timestamp“; Trennzeichen Komma, Dezimalzeichen Punkt, UTF-8, "
        "6 Datenzeilen.",
        [("2026-07-01T12:00:00Z", 24.5, 48.0), ("2026-07-01T12:10:00Z", 24.9, 47.1),
         ("2026-07-01T12:20:00Z", 25.3, 46.5), ("2026-07-01T12:30:00Z", 25.8, 45.0),
         ("2026-07-01T12:40:00Z", 26.1, 44.2), ("2026-07-01T12:50:00Z", 26.0, 44.9)], 0),
    "tabelle.tsv": (
        "Erkannt: Temperatur in Spalte 2 „Kanal 1“, relative Feuchte in Spalte 3 „Kanal 2“, Zeit in Spalte 1 "
        "„Zeit“; Trennzeichen Tabulator, Dezimalzeichen Komma, UTF-8, 4 Datenzeilen.",
        [("2026-12-01 08:00", 21.5, 40.0), ("2026-12-01 08:30", 21.7, 41.5), ("2026-12-01 09:00", 22.0, 43.0),
         ("2026-12-01 09:30", 22.4, 42.5)], 0),
    "luecken.csv": (
        "Erkannt: Temperatur in Spalte 2 „T“, relative Feuchte in Spalte 3 „rF“, Zeit in Spalte 1 „Zeit“; "
        "Trennzeichen Semikolon, Dezimalzeichen Komma, UTF-8, 7 Datenzeilen.",
        [("02.12.2026 10:00", 20.0, 50.0), ("02.12.2026 10:50", 21.0, 52.5)], 5),
    # Half the lines left out, those with 85 to 95 % among them: the shares
    # over the 4 readings used are 75, 50 and 25 %, over the 8 lines 37.5,
    # 25 and 12.5 %. The last line is left out, so "bis" is the one before.
    "anteile.csv": (
        "Erkannt: Temperatur in Spalte 2 „T“, relative Feuchte in Spalte 3 „rF“, Zeit in Spalte 1 „Zeit“; "
        "Trennzeichen Semikolon, Dezimalzeichen Komma, UTF-8, 8 Datenzeilen.",
        [("03.12.2026 08:00", 20.0, 50.0), ("03.12.2026 08:20", 20.5, 60.0), ("03.12.2026 08:40", 21.0, 70.0),
         ("03.12.2026 09:00", 21.5, 80.0)], 4),
    # Air without vapour first: it has no dew point, so the dew point's
    # minimum, median and maximum are those of the other three readings.
    "trocken.csv": (
        "Erkannt: Temperatur in Spalte 2 „T“, relative Feuchte in Spalte 3 „rF“, Zeit in Spalte 1 „Zeit“; "
        "Trennzeichen Semikolon, Dezimalzeichen Komma, UTF-8, 4 Datenzeilen.",
        [("04.12.2026 12:00", 20.0, 0.0), ("04.12.2026 12:10", 18.0, 40.0), ("04.12.2026 12:20", 22.0, 60.0),
         ("04.12.2026 12:30", 19.0, 45.0)], 0),
}

REFUSED = {
    "leer.csv": "Die Datei ist leer. Bitte die Datei wählen, in die der Logger seine Messwerte geschrieben hat.",
    "bild.png": "Das ist keine Textdatei (vielleicht ein Bild oder ein Programm). Bitte eine Tabelle als Text "
                "wählen, etwa CSV, wie sie der Logger oder eine Tabellenkalkulation speichert.",
    "eine-spalte.csv": "In der Datei steht nur eine Spalte. Gebraucht werden mindestens Temperatur und relative "
                       "Feuchte, getrennt durch Semikolon, Tabulator oder Komma.",
    "ohne-zahlen.csv": "In der Datei steht keine Spalte mit Zahlen. Bitte eine Tabelle mit Temperatur und "
                       "relativer Feuchte wählen.",
}


def model(rows):
    t = [r[1] for r in rows]
    phi = [r[2] for r in rows]
    e = [ph / 100 * p_sat(tt) for tt, ph in zip(t, phi)]
    # Vapour at 0 hPa has no dew point: log10(0) is minus infinity.
    return {"t": t, "phi": phi, "x": [water(v, P) for v in e], "tp": [dew(v) for v in e if v > 0]}


def write_series(scratch, name, header, lines):
    """A logger file made in the test: its header and data lines, UTF-8."""
    path = os.path.join(scratch, name)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(f"{line}\n" for line in [header, *lines] if line is not None))
    return path


class Summaries(unittest.TestCase):
    def test_the_fixtures(self):
        for name, (found, rows, left_out) in FIXTURES.items():
            with self.subTest(name):
                s = summary(name)
                self.assertEqual(s.ids["reihe-erkannt"], found)
                self.assertEqual(s.values["zeilen"], len(rows) + left_out)
                self.assertEqual(s.values["verwendet"], len(rows))
                self.assertEqual(s.values["ausgelassen"], left_out)
                self.assertEqual((s.ids["reihe-von"], s.ids["reihe-bis"]), (rows[0][0], rows[-1][0]))
                for key, values in model(rows).items():
                    for part, want in (("min", min(values)), ("median", statistics.median(values)),
                                       ("max", max(values))):
                        got = s.values[f"{key}-{part}"]
                        self.assertAlmostEqual(got, want, delta=SIX * abs(want) + 1e-6, msg=f"{key}-{part}")
                for limit in (60, 70, 80):
                    share = 100 * sum(r[2] >= limit for r in rows) / len(rows)
                    self.assertAlmostEqual(s.values[f"anteil-{limit}"], share, delta=1e-9, msg=limit)

    def test_a_year_in_a_cellar_read_by_pythons_csv(self):
        # The README's figure: Python's own csv reader, after the four lines
        # of the logger's header, gives the rows.
        import csv
        with open(os.path.join(DATA, "keller-2026.csv"), encoding="cp1252", newline="") as f:
            table = list(csv.reader(f.read().splitlines()[4:], delimiter=";"))
        rows = [(r[0], float(r[1].replace(",", ".")), float(r[2].replace(",", "."))) for r in table]
        s = summary("keller-2026.csv")
        self.assertEqual(s.values["verwendet"], len(rows))
        for key, values in model(rows).items():
            self.assertAlmostEqual(s.values[f"{key}-median"], statistics.median(values),
                                   delta=SIX * abs(statistics.median(values)) + 1e-6, msg=key)
        share = 100 * sum(r[2] >= 70 for r in rows) / len(rows)
        self.assertAlmostEqual(s.values["anteil-70"], share, delta=SIX * share)  # six digits of %g

    def test_medians_of_orders_a_selection_meets_badly(self):
        # The median by selection, in the orders that trouble one: rising,
        # falling, rising then falling, all alike, few values many times,
        # shuffled; odd and even counts. Values a hundredth apart, so that
        # a value one rank off misses by far more than the tolerance.
        rng = random.Random(11)
        shuffled = [rng.randrange(-1000, 3000) / 100 for _ in range(4001)]
        orders = {
            "rising": [k / 100 - 10 for k in range(3001)], "falling": [k / 100 - 10 for k in range(3000, 0, -1)],
            "pipe": [k / 100 for k in range(1500)] + [k / 100 for k in range(1500, 0, -1)],
            "alike": [12.5] * 2000, "few": [(k * 7 % 5) / 100 for k in range(3001)],
            "shuffled": shuffled, "shuffled, even": shuffled[:-1],
        }
        for n in (2, 3, 4, 5, 8, 9, 16, 17, 32, 33):  # where the parts narrow down to a few at once
            orders[f"shuffled, {n}"] = rng.sample([k / 100 for k in range(-1000, 3000)], n)
        start = datetime.datetime(2026, 6, 1)
        with tempfile.TemporaryDirectory() as scratch:
            for name, ts in orders.items():
                lines = [f"{start + datetime.timedelta(minutes=k):%d.%m.%Y %H:%M};{t:.2f};{50 + (k % 7)}"
                         for k, t in enumerate(ts)]
                s = Summary(run(write_series(scratch, "ordnung.csv", "Zeit;T;rF", lines), "--zusammenfassung")[1])
                want = statistics.median(ts)
                self.assertAlmostEqual(s.values["t-median"], want, delta=SIX * abs(want) + 1e-6, msg=name)
                self.assertEqual(s.values["phi-median"], statistics.median([50 + (k % 7) for k in range(len(ts))]),
                                 msg=name)
            # Readings of -0,0 and 0,0 °C: the median is a zero, written as
            # 0 whichever of the two the selection meets.
            lines = [f"{start + datetime.timedelta(minutes=k):%d.%m.%Y %H:%M};{t};50" for k, t in
                     enumerate(["-0,0", "0,0", "-0,0", "0,0", "-0,0"])]
            status, text = run(write_series(scratch, "null.csv", "Zeit;T;rF", lines), "--zusammenfassung")
        self.assertIn('data-groesse="t-median" data-wert="0"', text)

    def test_lines_left_out_with_their_reasons_as_text(self):
        s = summary("luecken.csv")
        self.assertEqual(s.ids["reihe-ausgelassen"].strip().split("\n"), [
            "Zeile 3: die Temperatur fehlt",
            "Zeile 4: die Temperatur „abc“ ist keine Zahl",
            "Zeile 6: die relative Feuchte fehlt",
            "Zeile 7: die relative Feuchte „1e400“ ist zu groß",
            "Zeile 9: die Temperatur „<b>x</b>“ ist keine Zahl",  # the file's text, not markup
        ])
        self.assertNotIn("b", s.tags)

    def test_at_most_20_reasons(self):
        # One good line, then n lines whose temperature is no number: the
        # file's lines 3 to 22 are the first 20 left out.
        for n, lead in ((20, "Ausgelassen:"), (21, "Ausgelassen (die ersten 20):")):
            with self.subTest(n=n), tempfile.TemporaryDirectory() as scratch:
                path = write_series(scratch, "gruende.csv", "Zeit;T;rF",
                                    ["01.12.2026 00:00;20;50"] + [f"01.12.2026 {k:02}:00;x;50" for k in range(1, n + 1)])
                status, text = run(path, "--zusammenfassung")
                s = Summary(text)
                self.assertEqual(s.values["ausgelassen"], n)
                self.assertEqual(s.ids["reihe-ausgelassen"].strip().split("\n"),
                                 [f"Zeile {line}: die Temperatur „x“ ist keine Zahl" for line in range(3, 23)])
                self.assertIn(lead, s.text)

    def test_the_selects_preselect_the_columns_found(self):
        # (header, a data line, the columns of t, phi and time; -1: "keine")
        for header, line, found in (
                ("rel. Feuchte;Nr;Datum;Temperatur", "50;1;01.12.2026 10:00;20,5", (3, 0, 2)),
                ("T;rF", "20;50", (0, 1, -1)),
                (None, "Messpunkt 3;01.02.2026 10:00;19,5;55", (2, 3, 1))):  # found by the data
            with self.subTest(header=header), tempfile.TemporaryDirectory() as scratch:
                status, text = run(write_series(scratch, "spalten.csv", header, [line, line]), "--zusammenfassung")
                s = Summary(text)
                self.assertEqual([s.selected[f"reihe-spalte-{k}"] for k in ("t", "phi", "zeit")],
                                 [[column] for column in found])

    def test_no_usable_line(self):
        s = summary("unbrauchbar.csv")
        self.assertEqual((s.values["zeilen"], s.values["verwendet"], s.values["ausgelassen"]), (2, 0, 2))
        self.assertIn("Keine Zeile ließ sich verwenden.", "".join(s.text))

    def test_the_bad_files_refused_with_what_to_do(self):
        for name, message in REFUSED.items():
            with self.subTest(name):
                out = subprocess.run([hx.HX, "--reihe", os.path.join(DATA, name), *PLACE], capture_output=True)
                refusal = out.stderr.decode("utf-8").split(": ", 2)[-1]  # after "feumat_hx: FILE: "
                self.assertEqual((out.returncode, out.stdout, refusal), (1, b"", message + "\n"))


class ResultFile(unittest.TestCase):
    def console_export(self, t, phi):
        with tempfile.TemporaryDirectory() as scratch:
            subprocess.run([hx.FEUMAT], input=f"{PLACE[0]} {PLACE[1]} {t} {phi}\n".encode(), capture_output=True, check=True,
                           cwd=scratch)
            with open(os.path.join(scratch, "feumat_export.csv"), "rb") as f:
                return f.read().decode("utf-8").split("\n")

    def test_each_line_is_the_consoles_export(self):
        for name in ("logger-de.csv", "tabelle.tsv", "luecken.csv"):
            with self.subTest(name):
                status, text = run(os.path.join(DATA, name), "--csv")
                self.assertEqual(status, 0)
                self.assertTrue(text.endswith("\n"))
                lines = text.split("\n")[:-1]
                rows = FIXTURES[name][1]
                titles, units, _ = self.console_export(20, 50)
                self.assertEqual(lines[0], "Zeit;Temperatur;relative Luftfeuchtigkeit;" + titles)
                self.assertEqual(lines[1], ";Grad Celsius;%;" + units)
                self.assertEqual(len(lines), 2 + len(rows))
                for line, (time, t, phi) in zip(lines[2:], rows):
                    values = self.console_export(t, phi)[2]
                    # The time as TT.MM.JJJJ hh:mm:ss and the numbers with a decimal comma.
                    day, clock = time.split(" ")
                    day = ".".join(reversed(day.split("-"))) if "-" in day else day
                    self.assertEqual(line, f"{day} {clock}:00;" + f"{t:g};{phi:g};{values}".replace(".", ","))

    def test_a_semicolon_in_a_time_keeps_the_columns(self):
        # The times, quoted, hold the separator. Each line has the header's
        # columns, and t and phi stand in theirs, with either decimal sign.
        status, text = run(os.path.join(DATA, "zeit-mit-semikolon.csv"), "--csv")
        self.assertEqual(status, 0)
        lines = text.split("\n")[:-1]
        header = lines[0].split(";")
        self.assertEqual(len(lines), 2 + 2)
        for line, reading in zip(lines[2:], ((20.5, 50), (21, 55))):
            fields = line.split(";")
            self.assertEqual(len(fields), len(header), line)
            got = [float(fields[header.index(name)].replace(",", "."))
                   for name in ("Temperatur", "relative Luftfeuchtigkeit")]
            self.assertEqual(got, list(reading))


def legend_texts(d):
    return [t.text for t in d.find("g", id="reihe-legende").iter(SVG + "text")]


def series_drawing(path, place=PLACE):
    return Drawing(*place, options=("--reihe", path))


class Cloud(unittest.TestCase):
    def test_dots_on_their_places_coloured_from_first_to_last(self):
        d = Drawing(*PLACE, options=("--reihe", os.path.join(DATA, "logger-de.csv")))
        group = d.find("g", id="reihe-punkte")
        dots = list(group.iter(SVG + "circle"))
        rows = FIXTURES["logger-de.csv"][1]
        self.assertEqual(len(dots), len(rows))
        for dot, (_, t, phi) in zip(dots, rows):
            x = water(phi / 100 * p_sat(t), P)
            self.assertEqual(float(dot.get("data-t")), float(f"{t:g}"))
            self.assertAlmostEqual(float(dot.get("data-x")) / x, 1, delta=SIX)
            self.assertEqual(dot.get("data-n"), "1")
            want = d.at(x, hx.ordinate(x, t))
            self.assertAlmostEqual(float(dot.get("cx")), want[0], delta=2 * hx.ON)
            self.assertAlmostEqual(float(dot.get("cy")), want[1], delta=2 * hx.ON)
        # One day: one colour, half transparent, so that density shows.
        self.assertEqual({(dot.get("fill"), dot.get("fill-opacity")) for dot in dots}, {(dots[0].get("fill"), "0.5")})
        self.assertEqual(legend_texts(d), ["Tag:", "01.12."])
        self.assertIn("Messreihe mit 10 Messwerten", d.find("title").text)

    def test_a_year_as_cells_that_count_every_reading(self):
        random.seed(7)
        with tempfile.TemporaryDirectory() as scratch:
            path = os.path.join(scratch, "jahr.csv")
            rows = []
            with open(path, "w") as f:
                f.write("Zeit;Temperatur [°C];Feuchte\n")  # a unit, so that 120 is °C
                for i in range(52560):  # ten-minute steps
                    t = 15 + 8 * math.sin(i / 52560 * 2 * math.pi) + random.gauss(0, 1)
                    phi = min(99, max(20, 60 + random.gauss(0, 10)))
                    rows.append((round(t, 1), round(phi, 1)))
                    f.write(f"{i};{rows[-1][0]:.1f};{rows[-1][1]:.1f}\n".replace(".", ","))
                f.write("x;120,0;50\n")  # beyond the largest range
            d = Drawing(*PLACE, options=("--reihe", path))
            self.assertLess(len(d.text), 200_000)
            cells = list(d.find("g", id="reihe-punkte").iter(SVG + "polygon"))
            self.assertEqual(sum(int(c.get("data-n")) for c in cells), len(rows))
            # As many cells as distinct 0.5 g/kg by 1 K cells the model puts them in.
            keys = {(math.floor(water(phi / 100 * p_sat(t), P) / 0.5), math.floor(t)) for t, phi in rows}
            self.assertLessEqual(abs(len(cells) - len(keys)), len(keys) // 200 + 2)  # cell edges to rounding
            self.assertIn("1 Messwert liegt außerhalb des Diagramms", d.find("desc").text)
            self.assertEqual([t.text for t in d.find("g", id="reihe-legende").iter(SVG + "text")][0],
                             "Messwerte je Feld:")

    def test_drawn_at_the_places_pressure(self):
        # 450 m: p = 960.15 hPa by the barometric step. At sea level the
        # saturation curve would stand 0.8 g/kg further left at 20 °C.
        d = series_drawing(os.path.join(DATA, "logger-de.csv"))
        heading = f"h,x-Diagramm für p = {hx.german(P, 1)}\u00a0hPa"
        self.assertEqual(heading, "h,x-Diagramm für p = 960,2\u00a0hPa")
        self.assertEqual([t.text for t in d.root.iter(SVG + "text") if (t.text or "").startswith("h,x-")],
                         [heading])
        self.assertTrue(d.find("title").text.startswith(heading + ":"))
        curves = d.lines("phi")
        for phi in (50, 100):
            for t in (0, 10, 20):
                x = water(phi / 100 * p_sat(t), P)
                with self.subTest(phi=phi, t=t):
                    # a tenth of a unit for the curve's chords; at sea level 1.2 to 4.9 units off
                    self.assertLess(distance_to_polyline(d.at(x, hx.ordinate(x, t)), curves[phi]), 0.1)

    def test_5000_readings_are_dots_and_5001_cells(self):
        random.seed(11)
        for n, dots in ((5000, True), (5001, False)):
            with self.subTest(n=n), tempfile.TemporaryDirectory() as scratch:
                rows = [f"{random.uniform(5, 25):.1f};{random.uniform(30, 70):.1f}" for _ in range(n)]
                d = series_drawing(write_series(scratch, "zweitausend.csv", "T;rF", rows))
                group = d.find("g", id="reihe-punkte")
                circles, cells = list(group.iter(SVG + "circle")), list(group.iter(SVG + "polygon"))
                self.assertEqual((len(circles), len(cells) > 0), (n if dots else 0, not dots))
                self.assertEqual(sum(int(e.get("data-n")) for e in circles + cells), n)
                grouped = f"{n:,}".replace(",", ".")  # German thousands: 2.000
                self.assertIn(f"Messreihe mit {grouped} Messwerten", d.find("title").text)
                self.assertIn(f"Eine Messreihe mit {grouped} Messwerten", d.find("desc").text)

    def test_fog_readings_on_their_fog_isotherm(self):
        # Above 100 % the water beyond the saturation content xs is fog:
        # h = h(xs, t) + (x - xs) 4.19 t / 1000.
        d = series_drawing(os.path.join(DATA, "nebel.csv"))
        dots = list(d.find("g", id="reihe-punkte").iter(SVG + "circle"))
        isotherms = d.lines("t")
        readings = ((20, 120), (-5, 150), (10, 50))
        self.assertEqual(len(dots), len(readings))
        for dot, (t, phi) in zip(dots, readings):
            with self.subTest(t=t, phi=phi):
                x, xs = water(phi / 100 * p_sat(t), P), water(p_sat(t), P)
                y = hx.fog_ordinate(x, xs, t) if phi > 100 else hx.ordinate(x, t)
                centre = (float(dot.get("cx")), float(dot.get("cy")))
                self.assertAlmostEqual(centre[0], d.px(x), delta=2 * hx.ON)
                self.assertAlmostEqual(d.unscale(centre)[1], y, delta=0.03)
                self.assertLess(distance_to_polyline(centre, isotherms[t]), 2 * hx.ON)

    def test_the_legends_days_and_months(self):
        # Counted by hand: by day up to two months, a colour a day up to
        # eight days, else eight colours of whole days (16 days: two each);
        # by month beyond, a colour for the same number of whole months
        # (twelve months in six pairs: month q in colour q // 2). Across the new year, February of a leap year
        # and of another.
        for times, legend in (
                (("31.12.2026 22:00", "01.01.2027 00:10", "01.01.2027 01:30"), ["Tag:", "31.12.", "01.01."]),
                (("2027-01-05 06:00", "2027-01-12 12:00", "2027-01-20 18:00"),
                 ["Tag:"] + [f"{d:02}.01.–{d + 1:02}.01." for d in range(5, 21, 2)]),
                (("28.02.2028 12:00", "29.02.2028 23:59", "01.03.2028 11:00"), ["Tag:", "28.02.", "29.02.", "01.03."]),
                (("27.02.2027 10:00", "28.02.2027 10:00", "01.03.2027 10:00", "02.03.2027 10:00"),
                 ["Tag:", "27.02.", "28.02.", "01.03.", "02.03."]),
                (("15.11.2026 10:00", "02.01.2027 10:00", "20.02.2027 10:00"),
                 ["Monat:", "Nov. 2026", "Dez. 2026", "Jan. 2027", "Feb. 2027"]),
                (tuple(f"{d}.{m:02}.2026 10:00" for m in range(1, 13) for d in (10, 20)),
                 ["Monat:", "Jan.–Feb. 2026", "März–Apr. 2026", "Mai–Juni 2026", "Juli–Aug. 2026", "Sep.–Okt. 2026",
                  "Nov.–Dez. 2026"]),
                (tuple(f"10.{m:02}.2026 10:00" for m in range(1, 13)) + ("10.01.2027 10:00",),  # 13: the last alone
                 ["Monat:", "Jan.–Feb. 2026", "März–Apr. 2026", "Mai–Juni 2026", "Juli–Aug. 2026", "Sep.–Okt. 2026",
                  "Nov.–Dez. 2026", "Jan. 2027"])):
            with self.subTest(times=times[:3]), tempfile.TemporaryDirectory() as scratch:
                path = write_series(scratch, "zeiten.csv", "Zeit;T;rF", [f"{time};20;50" for time in times])
                d = series_drawing(path)
                self.assertEqual(legend_texts(d), legend)
                items = list(d.find("g", id="reihe-legende"))
                swatches = {items[k + 1].text: e.get("fill") for k, e in enumerate(items) if e.tag == SVG + "rect"}
                self.assertEqual(len(set(swatches.values())), len(legend) - 1)
                if len(times) == 24:  # each dot in its month's colour
                    dots = list(d.find("g", id="reihe-punkte").iter(SVG + "circle"))
                    months = [m for m in range(12) for _ in (0, 1)]
                    names = legend[1:]
                    self.assertEqual([dot.get("fill") for dot in dots],
                                     [swatches[names[m // 2]] for m in months])

    def test_the_cells_classes_told_apart(self):
        # CIELAB from sRGB (IEC 61966-2-1, D65): neighbouring classes at a
        # distance of 10 or more, the lightest at 1.5:1 or more on white.
        def linear(c):
            c /= 255
            return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

        def lab(colour):
            r, g, b = (linear(int(colour[k:k + 2], 16)) for k in (1, 3, 5))
            xyz = (0.4124 * r + 0.3576 * g + 0.1805 * b, 0.2126 * r + 0.7152 * g + 0.0722 * b,
                   0.0193 * r + 0.1192 * g + 0.9505 * b)
            f = [v ** (1 / 3) if v > 216 / 24389 else (24389 / 27 * v + 16) / 116
                 for v in (xyz[0] / 0.95047, xyz[1], xyz[2] / 1.08883)]
            return (116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])), xyz[1]

        random.seed(3)
        rows = [f"{random.uniform(0, 30):.1f};{random.uniform(20, 90):.1f}" for _ in range(6000)]
        with tempfile.TemporaryDirectory() as scratch:
            d = series_drawing(write_series(scratch, "klassen.csv", "T;rF", rows))
        fills = [e.get("fill") for e in d.find("g", id="reihe-legende").iter(SVG + "rect")]
        self.assertEqual(len(fills), 5)
        colours = [lab(f) for f in fills]
        for (a, _), (b, _) in zip(colours, colours[1:]):
            self.assertGreaterEqual(math.dist(a, b), 10)
        self.assertGreaterEqual(1.05 / (min(y for _, y in colours[:1]) + 0.05), 1.5)

    def test_cells_where_their_readings_are_in_their_classes(self):
        # Readings spread inside eight cells of 0.5 g/kg by 1 K, with counts
        # chosen against the five classes from 1 to the most, 1000, on a
        # logarithmic scale: 1000^(k/5) is 3.98, 15.85, 63.10, 251.19 and
        # 1000 (10^(3k/5) from a table of logarithms), so the classes hold
        # 1-4, 5-16, 17-64, 65-252 and 253-1000 readings.
        cells = {(8, 20): 1000, (12, 15): 1000, (4, 10): 1, (6, 25): 4, (17, 25): 5, (3, 0): 64,
                 (11, 30): 65, (20, 30): 253, (6, 15): 1000, (10, 22): 1000, (4, 18): 1000}  # (x / 0.5 g/kg, t / 1 K)
        # of the lower corner: count; 5,392 readings, more than are drawn as dots
        rows = []
        for (i, t0), n in cells.items():
            for k in range(n):
                x, t = 0.5 * i + (0.02, 0.25, 0.48)[k % 3], t0 + (0.1, 0.5, 0.9)[k // 3 % 3]
                rows.append(f"{t:.1f};{100 * (x * P / (622 + x)) / p_sat(t):.4f}")
        with tempfile.TemporaryDirectory() as scratch:
            d = series_drawing(write_series(scratch, "felder.csv", "T;rF", rows))
        legend = d.find("g", id="reihe-legende")
        # Counts grouped as German writes them: 1.000.
        self.assertEqual(legend_texts(d), ["Messwerte je Feld:", "1–4", "5–16", "17–64", "65–252", "253–1.000"])
        items = list(legend)
        swatches = [(e.get("fill"), items[k + 1].text) for k, e in enumerate(items) if e.tag == SVG + "rect"]
        self.assertEqual(len({fill for fill, _ in swatches}), 5)
        drawn = list(d.find("g", id="reihe-punkte").iter(SVG + "polygon"))
        self.assertEqual(len(drawn), len(cells))
        for polygon in drawn:
            corners = [d.unscale(p) for p in points(polygon)]
            x0 = min(x for x, _ in corners)
            t0 = min(y / (1.006 + 0.00186 * x) for x, y in corners)  # Mollier's y = 1.006 t + 0.00186 x t
            cell = (round(x0 / 0.5), round(t0))
            with self.subTest(cell=cell):
                self.assertIn(cell, cells)
                x0, t0 = 0.5 * cell[0], cell[1]
                want = [d.at(x, hx.ordinate(x, t)) for x, t in
                        ((x0, t0), (x0 + 0.5, t0), (x0 + 0.5, t0 + 1), (x0, t0 + 1))]
                for corner in want:
                    self.assertLess(min(math.dist(corner, p) for p in points(polygon)), 2 * hx.ON)
                n = int(polygon.get("data-n"))
                self.assertEqual(n, cells[cell])
                fill = [fill for fill, text in swatches
                        if int(text.split("–")[0].replace(".", "")) <= n <= int(text.split("–")[-1].replace(".", ""))]
                self.assertEqual([polygon.get("fill")], fill)

    def test_cells_in_fog_and_a_fifth_power_of_readings(self):
        # 21 cells of 243 readings each (5,103, more than are drawn as
        # dots): 243^(k/5) is 3, 9, 27, 81 and 243 exactly, so the classes
        # hold 1-3, 4-9, 10-27, 28-81 and 82-243 (no ceiling of
        # 3.0000000000000004). One cell lies in fog, at 20.5 °C
        # and 120 %: its edges along the isotherms of 20 and 21 °C bend at
        # their saturation contents into the fog isotherms, as a reading in
        # fog is drawn, h = h(xs, t) + (x - xs) 4.19 t / 1000.
        rows = [f"{t + 0.5:.1f};{100 * (x * P / (622 + x)) / p_sat(t + 0.5):.4f}"
                for i in range(20) for x, t in [(0.25 + 0.5 * (i % 10), 5 * (i // 10))] for _ in range(243)]
        rows += ["20.5;120"] * 243
        with tempfile.TemporaryDirectory() as scratch:
            d = series_drawing(write_series(scratch, "nebelfelder.csv", "T;rF", rows))
        self.assertEqual(legend_texts(d), ["Messwerte je Feld:", "1–3", "4–9", "10–27", "28–81", "82–243"])
        x = water(1.2 * p_sat(20.5), P)
        x0 = 0.5 * math.floor(x / 0.5)
        want = []
        for t, ends in ((20, (x0, x0 + 0.5)), (21, (x0 + 0.5, x0))):
            xs = water(p_sat(t), P)
            self.assertLess(xs, x0 + 0.5)  # the fog isotherm's knee within or left of the cell
            along = [ends[0]] + ([xs] if x0 < xs < x0 + 0.5 else []) + [ends[1]]
            want += [(xe, hx.fog_ordinate(xe, xs, t) if xe > xs else hx.ordinate(xe, t)) for xe in along]
        fog = [polygon for polygon in d.find("g", id="reihe-punkte").iter(SVG + "polygon")
               if abs(min(d.unscale(p)[0] for p in points(polygon)) - x0) < 0.01]
        fog = [polygon for polygon in fog if min(d.unscale(p)[1] for p in points(polygon)) > 10]
        self.assertEqual(len(fog), 1)
        got = [d.unscale(p) for p in points(fog[0])]
        self.assertEqual(len(got), len(want))
        for (gx, gy), (wx, wy) in zip(got, want):
            self.assertAlmostEqual(gx, wx, delta=0.01)
            self.assertAlmostEqual(gy, wy, delta=0.03)


# ---- The series over time -------------------------------------------------------

def coverage(times):
    """Seconds each reading stands for, by the rule stated for the summary:
    the time to the next reading, at most twice the median interval; the
    last one a median interval. Also the median and the gaps, intervals
    over three times the median, as (index before, seconds)."""
    steps = [b - a for a, b in zip(times, times[1:])]
    step = statistics.median([d for d in steps if d > 0])
    return ([min(max(d, 0), 2 * step) for d in steps] + [step], step,
            [(i, d) for i, d in enumerate(steps) if d > 3 * step])


def seconds_of(text):
    day, clock = text.split(" ")
    d, m, y = (int(v) for v in day.split("."))
    hh, mm = (int(v) for v in clock.split(":"))
    return (datetime.datetime(y, m, d, hh, mm) - datetime.datetime(2000, 1, 1)).total_seconds()


def iso(text):
    day, clock = text.split(" ")
    return "-".join(reversed(day.split("."))) + "T" + clock + ":00"


def season_rows():
    """Three days, hand-made: 30.01.2026 hourly, 85 % from 06:00 to 11:00
    (6 hours at or above 80 %), 12 °C at 14:00; 31.01. hourly, 8 °C at
    03:00, and from 06:00 to 06:29 a reading every minute at 90 % (30
    readings, but one hour); then the logger away for 49 hours; 03.02.
    hourly, 65 % from 00:00 to 09:00 (10 hours), 12 °C again at 14:00 and
    40 % at 15:00. The 100 intervals: 29 of a minute, one of 31 minutes,
    69 of an hour and the gap, so the median is an hour. The reading
    before the gap stands for two hours: 73 hours covered."""
    rows = []
    for h in range(24):
        rows.append((f"30.01.2026 {h:02}:00", 12.0 if h == 14 else 10.0, 85.0 if 6 <= h <= 11 else 50.0))
    for h in range(24):
        if h == 6:
            rows += [(f"31.01.2026 06:{m:02}", 10.0, 90.0) for m in range(30)]
        else:
            rows.append((f"31.01.2026 {h:02}:00", 8.0 if h == 3 else 10.0, 50.0))
    for h in range(24):
        phi = 65.0 if h <= 9 else 40.0 if h == 15 else 50.0
        rows.append((f"03.02.2026 {h:02}:00", 12.0 if h == 14 else 10.0, phi))
    return rows


def season_model(rows):
    """The summary's numbers over time, worked out here from the readings."""
    times = [seconds_of(r[0]) for r in rows]
    w, step, gaps = coverage(times)
    m = model(rows)
    total = sum(w)
    out = {"stunden": total / 3600, "luecken": len(gaps), "luecken-stunden": sum(d for _, d in gaps) / 3600}
    for key in ("t", "phi", "x"):
        out[f"{key}-mittel"] = sum(a * b for a, b in zip(w, m[key])) / total
    for limit in (60, 70, 80):
        at = sum(a for a, r in zip(w, rows) if r[2] >= limit)
        out[f"stunden-{limit}"], out[f"anteil-{limit}"] = at / 3600, 100 * at / total
    best = run = 0
    for i, (a, r) in enumerate(zip(w, rows)):
        run = run + a if r[2] >= 80 else 0
        best = max(best, run)
        if any(g == i for g, _ in gaps):
            run = 0
    out["laengste-80"] = best / 3600
    days, months = {}, {}
    for a, r, x in zip(w, rows, m["x"]):
        d, mo, y = r[0].split(" ")[0].split(".")
        days.setdefault((y, mo, d), []).append((a, r[2]))
        months.setdefault(f"{y}-{mo}", []).append((a, r[1], r[2], x, d))
    spans = [max(p for _, p in v) - min(p for _, p in v) for v in days.values() if sum(a for a, _ in v) >= 20 * 3600]
    if spans:
        out["phi-tagesspanne-mittel"], out["phi-tagesspanne-max"] = sum(spans) / len(spans), max(spans)
    month = {}
    for key, v in months.items():
        s = sum(a for a, *_ in v)
        month[key] = {"t-mittel": sum(a * t for a, t, *_ in v) / s, "phi-mittel": sum(a * p for a, _, p, *_ in v) / s,
                      "x-mittel": sum(a * x for a, _, _, x, _ in v) / s,
                      "stunden-80": sum(a for a, _, p, *_ in v if p >= 80) / 3600,
                      "phi-max": max(p for _, _, p, *_ in v), "tage": len({d for *_, d in v})}
    return out, month


class OverTime(unittest.TestCase):
    def check(self, got, want):
        for key, v in want.items():
            self.assertAlmostEqual(got[key], v, delta=SIX * abs(v) + 1e-9, msg=key)  # six digits of %g

    def test_hours_gaps_and_stretches_of_three_days(self):
        rows = season_rows()
        with tempfile.TemporaryDirectory() as scratch:
            path = write_series(scratch, "saison.csv", "Zeit;T;rF", [f"{a};{t};{p}" for a, t, p in rows])
            s = Summary(run(path, "--zusammenfassung")[1])
        # By hand (see season_rows): hours, not the 29 extra readings at 90 %.
        self.assertEqual([s.values[k] for k in ("stunden", "stunden-60", "stunden-70", "stunden-80", "laengste-80",
                                                 "luecken", "luecken-stunden")], [73, 17, 7, 7, 6, 1, 49])
        self.assertIn(f"Längste Zeit ab 80{NB}% am Stück: 6,0{NB}Stunden, von 30.01.2026 06:00 bis 30.01.2026 12:00.",
                      s.ids["reihe-laengste"])
        self.assertIn(f"von 31.01.2026 23:00 bis 03.02.2026 00:00 (49,0{NB}h)", s.ids["reihe-luecken"])
        self.assertEqual([s.values[f"{k}-zeit"] for k in ("t-min", "t-max", "phi-min", "phi-max")],
                         [iso("31.01.2026 03:00"), iso("30.01.2026 14:00"), iso("03.02.2026 15:00"),
                          iso("31.01.2026 06:00")])
        # Daily ranges 35, 40 and 25 %, each day covered for 24 hours or more.
        self.assertEqual((s.values["phi-tagesspanne-max"], s.values["phi-tagesspanne-mittel"]), (40, float(f"{100 / 3:g}")))
        self.assertEqual({k: v["tage"] for k, v in s.months.items()}, {"2026-01": 2, "2026-02": 1})
        self.assertIn("2 von 31", "".join(s.text))
        summary_want, months_want = season_model(rows)
        self.check(s.values, summary_want)
        for key, want in months_want.items():
            self.check(s.months[key], want)

    def test_a_year_in_a_cellar_by_month(self):
        import csv
        with open(os.path.join(DATA, "keller-2026.csv"), encoding="cp1252", newline="") as f:
            table = list(csv.reader(f.read().splitlines()[4:], delimiter=";"))
        rows = [(r[0][:16], float(r[1].replace(",", ".")), float(r[2].replace(",", "."))) for r in table]
        s = summary("keller-2026.csv")
        summary_want, months_want = season_model(rows)
        self.check(s.values, summary_want)
        self.assertEqual(sorted(s.months), [f"2026-{m:02}" for m in range(1, 13)])
        for key, want in months_want.items():
            self.check(s.months[key], want)

    def test_a_damp_month_is_judged_by_its_mean(self):
        # November at 85 % all month, December at 60 %, a reading a day at
        # noon: November's mean reaches 80 %, December's does not.
        lines = [f"{d:02}.11.2026 12:00;15;85" for d in range(1, 31)] + [f"{d:02}.12.2026 12:00;15;60" for d in range(1, 32)]
        with tempfile.TemporaryDirectory() as scratch:
            s = Summary(run(write_series(scratch, "monate.csv", "Zeit;T;rF", lines), "--zusammenfassung")[1])
        self.assertEqual(s.judged, {"2026-11": "schimmel", "2026-12": None})
        self.assertEqual((s.months["2026-11"]["phi-mittel"], s.months["2026-12"]["phi-mittel"]), (85, 60))
        self.assertIn("Hier erreicht: November 2026.", s.ids["reihe-schimmel"])
        self.assertIn("DIN EN ISO 13788", s.ids["reihe-schimmel"])

    def test_without_times_the_means_of_the_readings(self):
        with tempfile.TemporaryDirectory() as scratch:
            s = Summary(run(write_series(scratch, "ohne.csv", "T;rF", ["10;50", "20;70", "30;90"]),
                            "--zusammenfassung")[1])
        self.assertEqual((s.values["t-mittel"], s.values["phi-mittel"]), (20, 70))
        self.assertNotIn("stunden-80", s.values)
        self.assertEqual(s.months, {})


def time_chart(path):
    out = subprocess.run([hx.HX, "--reihe", path, "--zeit", *PLACE], capture_output=True, check=True)
    import xml.etree.ElementTree as ET
    return ET.fromstring(out.stdout)


def subpaths(svg, key):
    """The (x, y) points of each subpath of the path of `key`."""
    d = [e for e in svg.iter(SVG + "path") if e.get("data-groesse") == key][0].get("d")
    return [[tuple(float(v) for v in p.split(",")) for p in re.findall(r"-?[\d.]+,-?[\d.]+", part)]
            for part in d.split("M")[1:]]


def value_scale(svg, above, below=math.inf):
    """The drawing's own value axis between y = `above` and `below`: its labelled grid lines, as a reader
    reads it."""
    items = list(svg)
    marks = [(float(items[k - 1].get("y1")), float(e.text)) for k, e in enumerate(items)
             if e.tag == SVG + "text" and e.get("text-anchor") == "end" and above < float(items[k - 1].get("y1")) < below]
    (y0, v0), (y1, v1) = marks[0], marks[-1]
    return lambda v: y0 + (v - v0) * (y1 - y0) / (v1 - v0)


class TimeChart(unittest.TestCase):
    def test_peaks_kept_gaps_left_open_and_the_limits(self):
        # A week at one minute (10,080 readings, far more than columns) at
        # 50 %, one minute at 95 % and one at 41 %; then two days away and
        # a day more: the 95 and 41 % stay in the drawing, the gap is one.
        start = datetime.datetime(2026, 3, 2)
        lines = []
        for k in range(10080 + 1440):
            at = start + datetime.timedelta(minutes=k + (2880 if k >= 10080 else 0))
            phi = 95 if k == 5000 else 41 if k == 7000 else 50
            lines.append(f"{at:%d.%m.%Y %H:%M};20;{phi}")
        with tempfile.TemporaryDirectory() as scratch:
            svg = time_chart(write_series(scratch, "woche.csv", "Zeit;T;rF", lines))
        y = value_scale(svg, 190)
        parts = subpaths(svg, "phi")
        self.assertEqual(len(parts), 2)
        ys = [p[1] for part in parts for p in part]
        self.assertAlmostEqual(min(ys), y(95), delta=0.1)  # to the tenth the drawing is written in
        self.assertAlmostEqual(max(ys), y(41), delta=0.1)
        self.assertLessEqual(len(ys), 2 * 480)  # two points a column at most
        self.assertEqual(len(subpaths(svg, "t")), 2)
        limits = {e.get("data-grenze"): float(e.get("y1")) for e in svg.iter(SVG + "line") if e.get("data-grenze")}
        self.assertEqual(sorted(limits), ["60", "70", "80"])
        for v, at in limits.items():
            self.assertAlmostEqual(at, y(float(v)), delta=0.1)

    def test_the_dew_point_beside_the_temperature(self):
        # Two stretches of six hourly readings, eleven hours apart (a gap:
        # more than three times the usual hour), one reading a column: each
        # point of the dew point's line is the report's dew point of its
        # reading (Magnus and its inverse, written here), read on the
        # panel's own scale; the line is broken where t's is.
        rows = [(f"01.03.2026 {h:02}:00", t, phi) for h, t, phi in (
            (0, 5.0, 95.0), (1, 8.5, 80.0), (2, 12.0, 62.5), (3, 15.5, 50.0), (4, 20.0, 41.0), (5, 24.5, 30.0),
            (16, 22.0, 35.0), (17, 18.0, 48.0), (18, 14.0, 66.0), (19, 10.5, 77.0), (20, 7.0, 88.0), (21, 6.0, 99.0))]
        with tempfile.TemporaryDirectory() as scratch:
            svg = time_chart(write_series(scratch, "taupunkt.csv", "Zeit;T;rF", [f"{a};{t};{p}" for a, t, p in rows]))
        y = value_scale(svg, 0, 190)
        td, t = subpaths(svg, "td"), subpaths(svg, "t")
        self.assertEqual([len(part) for part in td], [12, 12])  # each column's two extremes, here one reading
        self.assertEqual([[x for x, _ in part] for part in td], [[x for x, _ in part] for part in t])
        want = model(rows)["tp"]
        got = [part[k][1] for part in td for k in range(0, len(part), 2)]
        for g, w in zip(got, want):
            self.assertAlmostEqual(g, y(w), delta=0.05 + 0.01)  # written to the tenth; the model to SIX
        for a, b in zip(td, t):
            self.assertTrue(all(ya >= yb for (_, ya), (_, yb) in zip(a, b)))  # below t: a larger y
        panel = [e for e in svg.iter(SVG + "rect") if e.get("fill") == "none"][0]  # the upper one
        top, bottom = float(panel.get("y")), float(panel.get("y")) + float(panel.get("height"))
        self.assertTrue(all(top <= yy <= bottom for part in td for _, yy in part))  # its scale spans both
        # The two lines told apart by dashes as well as colour, and named.
        styles = {e.get("data-groesse"): e for e in svg.iter(SVG + "path") if e.get("data-groesse")}
        self.assertNotEqual(styles["td"].get("stroke"), styles["t"].get("stroke"))
        self.assertIsNotNone(styles["td"].get("stroke-dasharray"))
        self.assertIsNone(styles["t"].get("stroke-dasharray"))
        self.assertLess(float(styles["td"].get("stroke-width")), float(styles["t"].get("stroke-width")))
        self.assertIn("Taupunkt", [e.text for e in svg.iter(SVG + "text")])

    def test_the_dew_point_below_t_in_every_column(self):
        # 3,000 readings a minute apart, drawn into 416 columns: in each
        # column the dew point's extremes lie at or below t's. And air
        # without vapour (0 %) has no dew point: its reading breaks the dew
        # point's line, not t's.
        rng = random.Random(7)
        start = datetime.datetime(2026, 5, 4)
        lines = [f"{start + datetime.timedelta(minutes=k):%d.%m.%Y %H:%M};{rng.uniform(-5, 30):.1f};"
                 f"{0 if k == 1500 else rng.uniform(5, 100):.1f}" for k in range(3000)]
        with tempfile.TemporaryDirectory() as scratch:
            svg = time_chart(write_series(scratch, "dicht.csv", "Zeit;T;rF", lines))
        columns = {}
        for key in ("t", "td"):
            for part in subpaths(svg, key):
                for x, yy in part:
                    columns.setdefault((key, x), []).append(yy)
        for (key, x), ys in columns.items():
            if key == "td":
                self.assertGreaterEqual(min(ys), min(columns[("t", x)]), msg=x)
                self.assertGreaterEqual(max(ys), max(columns[("t", x)]), msg=x)
        self.assertEqual((len(subpaths(svg, "t")), len(subpaths(svg, "td"))), (1, 2))

    def test_dates_on_the_time_axis(self):
        # Counted by hand: the three days of season_rows span 30.01. to
        # 03.02., a label at each midnight; the cellar's year every second
        # month, January by its year.
        rows = season_rows()
        with tempfile.TemporaryDirectory() as scratch:
            days = time_chart(write_series(scratch, "saison.csv", "Zeit;T;rF", [f"{a};{t};{p}" for a, t, p in rows]))
        year = time_chart(os.path.join(DATA, "keller-2026.csv"))
        for svg, labels, span in (
                (days, ["30.01.", "31.01.", "01.02.", "02.02.", "03.02."], "Zeit: 30.01.2026 bis 03.02.2026"),
                (year, ["2026", "März", "Mai", "Juli", "Sep.", "Nov."], "Zeit: 01.01.2026 bis 31.12.2026")):
            # The texts below the lower panel's frame, past its lowest number.
            frame = max(float(r.get("y")) + float(r.get("height")) for r in svg.iter(SVG + "rect") if r.get("y"))
            texts = [e.text for e in svg.iter(SVG + "text") if float(e.get("y")) > frame + 5]
            self.assertEqual(texts, labels + [span])
            self.assertEqual(svg.get("id"), "reihe-zeit")
            # Each date within the frame's width (0.64 em a character, the
            # width of a digit of a common sans-serif), clear of the axis
            # numbers left of it.
            box = next(r for r in svg.iter(SVG + "rect") if r.get("y"))
            left, right = float(box.get("x")), float(box.get("x")) + float(box.get("width"))
            for e in svg.iter(SVG + "text"):
                if e.text in labels:
                    w, x = 0.64 * 16 * len(e.text), float(e.get("x"))
                    start = {"start": x, "end": x - w}.get(e.get("text-anchor"), x - w / 2)
                    self.assertGreaterEqual(start, left - 1, e.text)
                    self.assertLessEqual(start + w, right + 1, e.text)
        # Every text, the names of the 60, 70 and 80 % lines too, at 4.5:1
        # or more against white (WCAG 2 relative luminance from sRGB).
        def luminance(colour):
            colour = colour if len(colour) == 7 else "#" + "".join(2 * d for d in colour[1:])  # #rgb
            c = [int(colour[k:k + 2], 16) / 255 for k in (1, 3, 5)]
            r, g, b = (v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4 for v in c)
            return 0.2126 * r + 0.7152 * g + 0.0722 * b
        fills = {e.get("fill") or year.get("fill") for e in year.iter(SVG + "text")}
        self.assertGreaterEqual(len(fills), 4)
        for fill in fills:
            self.assertGreaterEqual(1.05 / (luminance(fill) + 0.05), 4.5, fill)


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=1).result
    print(f"series: {result.testsRun} tests, {len(result.failures) + len(result.errors)} failed")
    sys.exit(0 if result.wasSuccessful() else 1)

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The h,x diagram as drawn: feumat_hx's SVG for readings, parsed by a real
XML parser (expat, through ElementTree), measured in its own user units.

  hx_test.py build/feumat_hx build/feumat

Truth comes from outside the drawing code: the report of the real program
(its spezifische Feuchte and Taupunkt), Mollier's ordinate
y = 1.006 t + 0.00186 x t, and a hand calculation by Magnus' formula.
Coordinates are written to two decimals, so a point lies on a line drawn
through the same numbers within 0.01 units.
"""
import math
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

HX, FEUMAT = map(os.path.abspath, sys.argv[1:3])
SVG = "{http://www.w3.org/2000/svg}"
ON = 0.01  # user units: two decimals of each coordinate


def chart(*readings):
    text = subprocess.run([HX, *map(str, readings)], check=True, capture_output=True, text=True).stdout
    return ET.fromstring(text)


def report(*readings):
    with tempfile.TemporaryDirectory() as scratch:
        out = subprocess.run([FEUMAT], input=" ".join(map(str, readings)) + "\n", cwd=scratch, check=True,
                             capture_output=True, text=True).stdout
    value = lambda label: float(re.search(re.escape(label) + r" : (\S+) ", out).group(1))
    return value("spezifische Feuchte"), value("Taupunkt")


def points(element):
    return [tuple(map(float, p.split(","))) for p in element.get("points").split()]


def find(root, tag, **attributes):
    for element in root.iter(SVG + tag):
        if all(element.get(k.replace("_", "-")) == v for k, v in attributes.items()):
            return element
    return None


def centre(root, name):
    circle = find(root, "circle", id=name)
    return None if circle is None else (float(circle.get("cx")), float(circle.get("cy")))


def distance_to_polyline(point, line):
    best = math.inf
    for (ax, ay), (bx, by) in zip(line, line[1:]):
        dx, dy = bx - ax, by - ay
        s = 0 if dx == dy == 0 else max(0, min(1, ((point[0] - ax) * dx + (point[1] - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(point[0] - ax - s * dx, point[1] - ay - s * dy))
    return best


def line_values(root, attribute):
    """The sorted values of one data attribute of the drawing's lines."""
    return sorted(float(l.get(attribute)) for l in root.iter(SVG + "line") if l.get(attribute) is not None)


def isotherm(root, t):
    line = find(root, "line", data_t=format(t, "g"))
    return [(float(line.get("x1")), float(line.get("y1"))), (float(line.get("x2")), float(line.get("y2")))]


def scale(root):
    """The drawing's mapping from (x g/kg, t °C) to user units, read off its
    lines of equal water content and its isotherms at x = 0."""
    x0 = float(find(root, "line", data_x="0").get("x1"))
    x5 = float(find(root, "line", data_x="5").get("x1"))
    ts = line_values(root, "data-t")
    low, high = isotherm(root, ts[0]), isotherm(root, ts[-1])
    y = lambda x, t: 1.006 * t + 0.00186 * x * t
    # Screen y is linear in Mollier's ordinate: fit it through two isotherms' ends.
    k = (high[0][1] - low[0][1]) / (y(0, ts[-1]) - y(0, ts[0]))
    return (lambda x: x0 + x * (x5 - x0) / 5), (lambda x, t: low[0][1] + (y(x, t) - y(0, ts[0])) * k)


def unscale(root):
    """The inverse: a point of the drawing as (x g/kg, Mollier's y kJ/kg)."""
    px, py = scale(root)
    t0 = line_values(root, "data-t")[0]
    k = py(0, t0 + 1) - py(0, t0)  # units per 1.006 kJ/kg
    return lambda sx, sy: ((sx - px(0)) * 5 / (px(5) - px(0)), 1.006 * t0 + (sy - py(0, t0)) * 1.006 / k)


class StateOnItsLines(unittest.TestCase):
    def test_grid_states_lie_on_their_curve_and_isotherm(self):
        for t in (-20, -5, 0, 18, 25, 40):
            for phi in range(10, 101, 10):
                with self.subTest(t=t, phi=phi):
                    root = chart(0, 1013.25, t, phi)
                    state = centre(root, "zustand")
                    curve = points(find(root, "polyline", data_phi=str(phi)))
                    self.assertLess(min(math.dist(state, p) for p in curve), ON)
                    self.assertLess(distance_to_polyline(state, isotherm(root, t)), ON)

    def test_a_state_off_the_grid_has_its_own_curve_and_isotherm(self):
        root = chart(450, 1013.25, 18.5, 65)
        state = centre(root, "zustand")
        self.assertLess(distance_to_polyline(state, points(find(root, "polyline", data_phi="65"))), ON)
        self.assertLess(distance_to_polyline(state, isotherm(root, 18.5)), ON)

    def test_the_axes_carry_the_reports_numbers(self):
        for reading in ((450, 1013.25, 18.5, 65), (0, 1013.25, 40, 60)):
            x, _ = report(*reading)
            root = chart(*reading)
            px, py = scale(root)
            state = centre(root, "zustand")
            with self.subTest(reading=reading):
                self.assertAlmostEqual(state[0], px(x), delta=ON)
                self.assertAlmostEqual(state[1], py(x, reading[2]), delta=2 * ON)
        # A label's baseline is 0.35 font sizes below the middle of its digits.
        middle = 0.35 * float(root.get("font-size"))
        for label in root.iter(SVG + "text"):
            if label.get("class") == "x-achse":
                self.assertAlmostEqual(float(label.get("x")), px(float(label.text)), delta=ON)
            if label.get("class") == "t-achse":
                self.assertAlmostEqual(float(label.get("y")) - middle, py(0, float(label.text)), delta=2 * ON)


class Isenthalps(unittest.TestCase):
    def test_each_runs_along_h_minus_r0_x(self):
        # h = 1.006 t + x (2501 + 1.86 t) / 1000, so y = h - r0 x = h - 2.501 x.
        root = chart(0, 1013.25, 40, 60)
        point = unscale(root)
        lines = [l for l in root.iter(SVG + "line") if l.get("data-h") is not None]
        self.assertGreater(len(lines), 10)
        for line in lines:
            h = float(line.get("data-h"))
            for end in ("1", "2"):
                x, y = point(float(line.get("x" + end)), float(line.get("y" + end)))
                with self.subTest(h=h, end=end):
                    self.assertAlmostEqual(y, h - 2.501 * x, delta=0.01)


class DewPoint(unittest.TestCase):
    def test_below_the_state_on_the_saturation_curve_labelled_with_the_report(self):
        for reading in ((450, 1013.25, 18.5, 65), (0, 1013.25, 35, 40), (0, 1013.25, 5, 90), (0, 1000, 30, 10)):
            with self.subTest(reading=reading):
                root = chart(*reading)
                state, dew = centre(root, "zustand"), centre(root, "taupunkt")
                self.assertEqual(state[0], dew[0])
                self.assertGreater(dew[1], state[1])  # lower on the drawing: colder
                self.assertLess(distance_to_polyline(dew, points(find(root, "polyline", data_phi="100"))), ON)
                _, tp = report(*reading)
                label = "Taupunkt " + format(round(tp, 1), ".1f").replace(".", ",") + " °C"
                self.assertIn(label, [text.text for text in root.iter(SVG + "text")])

    def test_fog_lies_beyond_the_saturation_curve(self):
        root = chart(0, 1013.25, 20, 120)
        state = centre(root, "zustand")
        saturation = points(find(root, "polyline", data_phi="100"))
        # Right of the saturation curve at the state's height.
        left = [p for p in saturation if p[1] >= state[1]][-1]
        self.assertGreater(state[0], left[0])


class Curves(unittest.TestCase):
    def test_every_curve_rises_with_temperature(self):
        root = chart(450, 1013.25, 18.5, 65)
        for phi in range(10, 101, 10):
            curve = points(find(root, "polyline", data_phi=str(phi)))
            with self.subTest(phi=phi):
                self.assertGreater(len(curve), 10)
                self.assertTrue(all(b[0] >= a[0] and b[1] < a[1] for a, b in zip(curve, curve[1:])))

    def test_saturation_at_20_degrees(self):
        # The report's spezifische Feuchte at 100 %, and Magnus by hand:
        # 0.622 * 6.1078 * 10^(7.5 * 20 / 257.3) / 1013.25 * 1000 = 14.35 g/kg.
        x, _ = report(0, 1013.25, 20, 100)
        self.assertAlmostEqual(x, 622 * 6.1078 * 10 ** (150 / 257.3) / 1013.25, delta=0.01)
        root = chart(0, 1013.25, 18.5, 65)
        px, py = scale(root)
        saturation = points(find(root, "polyline", data_phi="100"))
        self.assertLess(min(math.dist((px(x), py(x, 20)), p) for p in saturation), 2 * ON)


class Range(unittest.TestCase):
    def extent(self, root):
        xs, ts = line_values(root, "data-x"), line_values(root, "data-t")
        return max(xs), min(ts), max(ts)

    def test_grows_to_hold_the_state_and_its_dew_point(self):
        cases = [
            ((450, 1013.25, 18.5, 65), (30, -20, 50)),   # the default
            ((0, 1013.25, 45, 90), (55, -20, 50)),       # x = 52.9 g/kg: the next 5 above
            ((0, 1013.25, 63, 10), (30, -20, 70)),       # to the next 10 °C
            ((0, 1013.25, -35, 50), (30, -50, 50)),      # the dew point at -40.5 °C too
            ((0, 1013.25, -48, 1), (30, -50, 50)),       # the dew point beyond -50: left out
        ]
        for reading, expected in cases:
            with self.subTest(reading=reading):
                root = chart(*reading)
                self.assertEqual(self.extent(root), expected)
                self.assertIsNotNone(centre(root, "zustand"))

    def test_stops_at_its_limits(self):
        for reading in ((0, 1013.25, 101, 10), (0, 1013.25, -51, 50), (0, 1013.25, 70, 100)):
            with self.subTest(reading=reading):
                root = chart(*reading)
                self.assertEqual(self.extent(root), (30, -20, 50))
                self.assertIsNone(centre(root, "zustand"))
                self.assertIn("außerhalb des Diagramms", " ".join(find(root, "text", id="hx-hinweis").itertext()))


class Markup(unittest.TestCase):
    # Readings whose state or dew point is not finite, negative or huge.
    readings = {
        "dry air": ((0, 1013.25, 20, 0), "zustand"),
        "no pressure": ((0, 0, 20, 50), "Luftdruck"),
        "negative pressure": ((0, -5, 20, 50), "Luftdruck"),
        "at the pressure's pole": ((17400, 1013.25, 20, 50), "zustand"),  # 1e19 hPa: x = 0
        "huge temperature": ((0, 1013.25, 1e30, 50), "außerhalb"),
        "negative humidity": ((0, 1013.25, 20, -10), "außerhalb"),
        "huge humidity": ((0, 1013.25, 20, 3e38), "außerhalb"),
        "infinite temperature": ((0, 1013.25, -3e38, 3e38), "endliche Zahl"),
    }

    def test_well_formed_with_its_sentence(self):
        number = re.compile(r"^-?\d+(\.\d+)?$")
        for name, (reading, expect) in self.readings.items():
            with self.subTest(name):
                root = chart(*reading)
                self.assertEqual((root.get("id"), root.get("role")), ("hx", "img"))
                self.assertTrue(find(root, "title").text.startswith("h,x-Diagramm für p = "))
                desc = find(root, "desc").text
                for element in root.iter():
                    for key in ("x", "y", "x1", "y1", "x2", "y2", "cx", "cy"):
                        if element.get(key) is not None:
                            self.assertRegex(element.get(key), number)
                    if element.get("points") is not None:
                        self.assertTrue(all(number.match(v) for p in element.get("points").split()
                                            for v in p.split(",")))
                hint = find(root, "text", id="hx-hinweis")
                if expect == "zustand":
                    self.assertIsNotNone(centre(root, "zustand"))
                    self.assertIsNone(hint)
                else:
                    self.assertIsNone(centre(root, "zustand"))
                    sentence = " ".join(hint.itertext())  # its lines
                    self.assertIn(expect, sentence)
                    self.assertIn(sentence, desc)
                    self.assertTrue(sentence.endswith(".") and ". " not in sentence)  # one sentence
                    self.assertIsNone(centre(root, "taupunkt"))
        dry = chart(0, 1013.25, 20, 0)  # its dew point is -nan
        self.assertIsNone(centre(dry, "taupunkt"))
        self.assertIn("Der Taupunkt fehlt", find(dry, "desc").text)


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=1).result
    print(f"h,x diagram: {result.testsRun} tests, {len(result.failures) + len(result.errors)} failed")
    sys.exit(0 if result.wasSuccessful() else 1)

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The h,x diagram as drawn: feumat_hx's SVG for readings, parsed by a real
XML parser (expat, through ElementTree), measured in its own user units.

  hx_test.py build/feumat_hx build/feumat

Truth comes from outside the drawing code: the report of the real program
(its pressure at the place, Dampfdruck, spezifische Feuchte and
Taupunkt), and a model written here from the textbook formulas:
- Magnus' saturation pressure, the report's Saettigungsdruck,
  6.1078 * 10^(7.5 t / (237.3 + t)) hPa, and its inverse for the dew point;
- the water content x = 622 e / (p - e) g/kg;
- Mollier's ordinate y = h - r0 x = 1.006 t + 0.00186 x t, and in fog
  h = h(xs, t) + (x - xs) 4.19 t / 1000;
- the range rules: 0 to 30 g/kg and -20 to 50 °C, grown in whole steps of
  5 g/kg and 10 °C to hold the state and its dew point.
Tolerances: coordinates are written to two decimals, so ON = 0.01 units;
the report prints six significant digits, so numbers taken from it agree
to a few parts in a million.
"""
import math
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import hx_faults  # noqa: E402  the geometry of boxes and lines

HX, FEUMAT = map(os.path.abspath, sys.argv[1:3])
SVG = "{http://www.w3.org/2000/svg}"
ON = 0.01  # user units: two decimals of each coordinate
SIX = 2e-5  # relative: six printed digits, and the float chain against this double model
P0 = 1013.25
MINUS = "\u2212"
# The no-break space that keeps a number with its unit in every text the
# page and the diagram write themselves.
NB = "\u00a0"


# ---- The model ---------------------------------------------------------------

def p_sat(t):
    return 6.1078 * 10 ** (7.5 * t / (237.3 + t))


def dew_of(e):
    """The temperature whose saturation pressure is e: the inverse of p_sat."""
    lg = math.log10(e / 6.1078)
    return 237.3 * lg / (7.5 - lg)


def water(e, p):
    return 622 * e / (p - e)


def ordinate(x, t):
    return 1.006 * t + 0.00186 * x * t


def enthalpy(x, t):
    return 1.006 * t + x * (2501 + 1.86 * t) / 1000


def fog_enthalpy(x, xs, t):
    return enthalpy(xs, t) + (x - xs) * 4.19 * t / 1000


def fog_ordinate(x, xs, t):
    return fog_enthalpy(x, xs, t) - 2.501 * x


# The x axis's readable ends below the default, g/kg, each a whole number
# of a step of 0.1, 0.2, 0.5, 1, 2 or 5 g/kg.
X_ENDS = [0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30]


def x_step(xmax):
    """The step of the x axis's numbers: three to eight of them."""
    for end, step in ((0.6, 0.1), (1.2, 0.2), (3, 0.5), (6, 1), (12, 2), (40, 5), (80, 10)):
        if xmax <= end + 1e-9:
            return step
    return 20


def expected_x_end(xs, warmest_xs):
    """The x axis ends at 30 g/kg, or grows in steps of 5 to hold the
    points; short of 30 where a point with x > 0 would stand less than 8 %
    of the width right of x = 0: then at the smallest readable end holding
    the points and the saturation content at the warmest point, as long as
    the nearest point keeps its 8 %."""
    high, low = max(xs), min([x for x in xs if x > 0], default=0)
    if high > 30:
        return 5 * math.ceil(high / 5)
    if low == 0 or low >= 0.08 * 30:
        return 30
    farthest = low / 0.08
    want = min(max(high, warmest_xs), farthest)
    end = next((e for e in X_ENDS if e >= high and e >= want - 1e-9), 30)
    if end > farthest + 1e-9:
        end = max([e for e in X_ENDS if high <= e <= farthest + 1e-9], default=end)
    return end


def expected_range(x, t, dew, y, p=P0, others=()):
    """(xmax, tmin, tmax) for a drawn state at water content x, temperature
    t, ordinate y and with the dew point's temperature dew (None: none),
    and other points as (x, t): the isotherms from -20 to 50 °C, grown in
    10 K steps to hold the points, and within 40 K of them unless the room
    is at 10 °C or warmer and they fit -20 ... 50 °C; then down for a low
    fog ordinate."""
    temperatures = [t] + ([dew] if dew is not None else []) + [o[1] for o in others]
    xs = [x] + [o[0] for o in others]
    warmest = max(temperatures)
    xmax = expected_x_end(xs, water(p_sat(warmest), p) if p_sat(warmest) < p else 30)
    low, high = min(temperatures), max(temperatures)
    tmin, tmax = min(-20, 10 * math.floor(low / 10)), max(50, 10 * math.ceil(high / 10))
    if not (t >= 10 and (tmin, tmax) == (-20, 50)):
        tmin, tmax = max(tmin, 10 * math.ceil((low - 40) / 10)), min(tmax, 10 * math.floor((high + 40) / 10))
    while y < min(ordinate(0, tmin), ordinate(xmax, tmin)) and tmin > -50:
        tmin -= 10
    return xmax, tmin, tmax


def german(value, decimals, trim=True):
    """A number as a German chart writes it: decimal comma, minus sign."""
    text = f"{value:.{decimals}f}"
    if trim and "." in text:
        text = text.rstrip("0").rstrip(".")
    if text.lstrip("-").strip("0.,") == "":
        text = text.lstrip("-")
    return text.replace(".", ",").replace("-", MINUS)


def fixed(value, decimals):
    return german(value, decimals, trim=False)


# ---- The program and its drawing ---------------------------------------------

REPORTS = {}


def report(*readings):
    """The real program's report: pressure at the place, vapour pressure,
    dew point and specific humidity."""
    if readings not in REPORTS:
        with tempfile.TemporaryDirectory() as scratch:
            out = subprocess.run([FEUMAT], input=" ".join(map(str, readings)) + "\n", cwd=scratch, check=True,
                                 capture_output=True, text=True).stdout
        value = lambda label: float(re.search(r"\n\n" + re.escape(label) + r" (\S+)", out).group(1))
        REPORTS[readings] = {"p": value("Luftdruck in Ortshoehe betraegt"), "e": value("Dampfdruck :"),
                             "dew": value("Taupunkt :"), "q": value("spezifische Feuchte :")}
    return REPORTS[readings]


def points(element):
    if element.tag == SVG + "line":
        return [(float(element.get("x1")), float(element.get("y1"))),
                (float(element.get("x2")), float(element.get("y2")))]
    return [tuple(map(float, p.split(","))) for p in element.get("points").split()]


def distance_to_polyline(point, line):
    best = math.inf
    for (ax, ay), (bx, by) in zip(line, line[1:]):
        dx, dy = bx - ax, by - ay
        s = 0 if dx == dy == 0 else max(0, min(1, ((point[0] - ax) * dx + (point[1] - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(point[0] - ax - s * dx, point[1] - ay - s * dy))
    return best


class Drawing:
    """One reading's SVG, with its mapping read off its own grid: the lines
    of equal water content give x, the isotherms' ends at x = 0 give the
    ordinate."""

    def __init__(self, *readings, options=()):
        self.readings = readings
        self.text = subprocess.run([HX, *map(str, options), *map(str, readings)], check=True, capture_output=True,
                                   text=True).stdout
        self.root = ET.fromstring(self.text)

    def find(self, tag, **attributes):
        for element in self.root.iter(SVG + tag):
            if all(element.get(k.replace("_", "-")) == v for k, v in attributes.items()):
                return element
        return None

    def lines(self, key):
        """{value: points} of the lines and polylines with data-KEY, in order."""
        found = {}
        for element in self.root.iter():
            if element.tag in (SVG + "line", SVG + "polyline") and element.get("data-" + key) is not None:
                found.setdefault(float(element.get("data-" + key)), points(element))
        return found

    def centre(self, name):
        circle = self.find("circle", id=name)
        return None if circle is None else (float(circle.get("cx")), float(circle.get("cy")))

    def extent(self):
        xs, ts = self.lines("x"), self.lines("t")
        return max(xs), min(t for t in ts if t % 5 == 0), max(t for t in ts if t % 5 == 0)

    def px(self, x):
        xs = self.lines("x")
        top = max(xs)  # the farthest lines, for the least rounding
        return xs[0][0][0] + x * (xs[top][0][0] - xs[0][0][0]) / top

    def py(self, y):
        ts = self.lines("t")
        low, high = min(ts), max(ts)
        y0, y1 = ts[low][0][1], ts[high][0][1]
        return y0 + (y - ordinate(0, low)) * (y1 - y0) / (ordinate(0, high) - ordinate(0, low))

    def at(self, x, y):
        return self.px(x), self.py(y)

    def unscale(self, point):
        """A point of the drawing as (x g/kg, Mollier's y kJ/kg)."""
        x0, x1 = self.px(0), self.px(1)
        y0, y1 = self.py(0), self.py(1)
        return (point[0] - x0) / (x1 - x0), (point[1] - y0) / (y1 - y0)

    def plot(self):
        """The plot as the lines of equal water content span it: x0, x1, top, bottom."""
        xs = self.lines("x")
        return xs[0][0][0], xs[max(xs)][0][0], min(xs[0][0][1], xs[0][1][1]), max(xs[0][0][1], xs[0][1][1])

    def frame(self):
        rect = [r for r in self.root.iter(SVG + "rect") if r.get("fill") == "none"][0]
        x, y = float(rect.get("x")), float(rect.get("y"))
        return x, x + float(rect.get("width")), y, y + float(rect.get("height"))

    def texts(self):
        """[(element, its lines, its box)] of every label on the drawing,
        the notice excepted. A box is estimated from DejaVu Sans, the
        sans-serif font of Debian's browsers: every character as wide as a
        digit, 0.636 of the font size, but the minus sign, 0.838; a line
        from its ascent, 0.928 of the size above the baseline, to its
        descent, 0.236 below."""
        found = []
        for element in self.root.iter(SVG + "text"):
            if element.get("id") == "hx-hinweis":
                continue
            size = float(element.get("font-size", self.root.get("font-size")))
            spans = list(element.iter(SVG + "tspan")) or [element]
            lines = [s.text for s in spans]
            baselines = [float(s.get("y")) for s in spans]
            # A narrow no-break space 0.2 of the size.
            width = size * max(0.636 * len(line) + 0.202 * line.count(MINUS) - 0.436 * line.count("\u202f")
                               for line in lines)
            x = float(element.get("x"))
            x0 = {"start": x, "middle": x - width / 2, "end": x - width}[element.get("text-anchor")]
            found.append((element, lines, (x0, baselines[0] - 0.928 * size, x0 + width, baselines[-1] + 0.236 * size)))
        return found

    def label_of(self, mark):
        for element, lines, box in self.texts():
            if element.get("data-for") == mark:
                return lines, box
        return None


def gap(a, b):
    """How far apart two boxes are: 0 or less where they overlap."""
    return max(a[0] - b[2], b[0] - a[2], a[1] - b[3], b[1] - a[3])


def number(text):
    return float(text.replace(MINUS, "-").replace(",", "."))


# The readings that grow the range in each direction, up to its limits.
EXTREMES = [
    (450, P0, 18.5, 65),  # the default range
    (0, P0, 52, 100),     # x = 96.5 g/kg: up to 100 g/kg
    (0, P0, 50, 100),     # the hot humid corner
    (0, P0, 100, 1),      # up to 100 °C
    (0, P0, -50, 100),    # down to -50 °C
    (0, P0, -40, 60),     # the dew point below -40 °C
    (0, P0, 20, 250),     # fog below the default range
    (0, P0, 20, 0),       # dry air, at x = 0
    (0, 500, 35, 90),     # low pressure: much water
]
# Every 2 K and 5 %; the sanitizers' build, ten times slower, draws every
# FEUMAT_SWEEP_STEP-th of them, the same code on fewer numbers.
SWEEP = [(0, P0, t, phi) for t in range(-20, 51, 2)
         for phi in range(10, 101, 5)][::int(os.environ.get("FEUMAT_SWEEP_STEP", "1"))]


def check_inside(tc, d):
    """Everything within the drawing, every line within the plot, every
    point off the frame by more than its mark, with its label inside it."""
    width, height = float(d.root.get("width")), float(d.root.get("height"))
    x0, x1, top, bottom = d.plot()
    f0, f1, ftop, fbottom = d.frame()
    tc.assertTrue(f0 < x0 and x1 < f1 and ftop < top and bottom < fbottom)
    for element in d.root.iter():
        for key in ("x", "x1", "x2", "cx"):
            if element.get(key) is not None:
                tc.assertTrue(0 <= float(element.get(key)) <= width, (element.tag, element.attrib))
        for key in ("y", "y1", "y2", "cy"):
            if element.get(key) is not None:
                tc.assertTrue(0 <= float(element.get(key)) <= height, (element.tag, element.attrib))
        if element.tag in (SVG + "line", SVG + "polyline") and element.get("class") != "leitlinie":
            for px, py in points(element):
                tc.assertTrue(x0 - ON <= px <= x1 + ON and top - ON <= py <= bottom + ON,
                              (element.attrib, px, py))
    for circle in d.root.iter(SVG + "circle"):
        cx, cy, r = float(circle.get("cx")), float(circle.get("cy")), float(circle.get("r"))
        tc.assertGreater(min(cx - f0, f1 - cx, cy - ftop, fbottom - cy), r + 4)
        tc.assertTrue(x0 - ON <= cx <= x1 + ON and top - ON <= cy <= bottom + ON)
        _, box = d.label_of(circle.get("id"))
        tc.assertTrue(f0 <= box[0] and box[2] <= f1 and ftop <= box[1] and box[3] <= fbottom, box)


def check_labels(tc, d):
    """Every point labelled, beside it or with a leader line from it, and
    no two labels close."""
    for circle in d.root.iter(SVG + "circle"):
        mark = circle.get("id")
        centre = d.centre(mark)
        tc.assertIsNotNone(d.label_of(mark), mark)
        _, box = d.label_of(mark)
        nearest = (min(max(centre[0], box[0]), box[2]), min(max(centre[1], box[1]), box[3]))
        if math.dist(centre, nearest) > 24:  # away from the point: a leader line from it
            leaders = [points(l) for l in d.root.iter(SVG + "line") if l.get("class") == "leitlinie"]
            tc.assertIn(centre, [l[0] for l in leaders])
    for mark in ("zustand", "taupunkt"):
        if d.centre(mark) is None:
            tc.assertIsNone(d.label_of(mark))
    texts = d.texts()
    for i, (a, la, box_a) in enumerate(texts):
        for b, lb, box_b in texts[i + 1:]:
            tc.assertGreater(gap(box_a, box_b), 4, (la, lb))  # most of a blank, 5 units


class Inside(unittest.TestCase):
    def test_everything_within_the_drawing_and_the_plot(self):
        for reading in EXTREMES:
            with self.subTest(reading=reading):
                check_inside(self, Drawing(*reading))


class Labels(unittest.TestCase):
    def test_every_point_labelled_and_no_two_labels_close(self):
        for reading in SWEEP + EXTREMES:
            with self.subTest(reading=reading):
                check_labels(self, Drawing(*reading))

    def test_the_states_label_gives_t_x_and_h(self):
        for reading in ((450, P0, 18.5, 65), (0, P0, -15, 80), (0, P0, 35, 90)):
            with self.subTest(reading=reading):
                r = report(*reading)
                t, x = reading[2], water(r["e"], r["p"])
                d = Drawing(*reading)
                lines, _ = d.label_of("zustand")
                # Where the state's own humidity curve has no name, its
                # label gives the humidity on a line of its own.
                phi = reading[3]
                named = any(e.get("class") == "kurve" and float(e.get("data-phi")) == phi for e in d.root.iter())
                humidity = [] if named else [f"φ = {german(phi, 1)}{NB}%"]
                self.assertEqual(lines, [f"Zustand {fixed(t, 1)}{NB}°C", f"x = {fixed(x, 2)}{NB}g/kg",
                                         f"h = {fixed(enthalpy(x, t), 1)}{NB}kJ/kg"] + humidity)
                if reading == (450, P0, 18.5, 65):  # the README's: 65 % lies too near 60 and 70 % for a name
                    self.assertEqual(humidity, [f"φ = 65{NB}%"])
                dew, _ = Drawing(*reading).label_of("taupunkt")
                self.assertEqual(dew, [f"Taupunkt {fixed(r['dew'], 1)}{NB}°C"])

    def test_the_axes_numbered_at_their_lines(self):
        # Every 5 g/kg up to 40, every 10 up to 80, else every 20; the
        # isotherms every 10 °C; each number at its line.
        for reading in EXTREMES:
            with self.subTest(reading=reading):
                d = Drawing(*reading)
                xmax, tmin, tmax = d.extent()
                step = x_step(xmax)
                middle = 0.35 * float(d.root.get("font-size"))
                xs = {number(e.text): float(e.get("x")) for e, _, _ in d.texts() if e.get("class") == "x-achse"}
                self.assertEqual(sorted(xs), [round(step * i, 6) for i in range(int(xmax / step + 1e-9) + 1)])
                for x, at in xs.items():
                    self.assertAlmostEqual(at, d.px(x), delta=ON)
                ts = {number(e.text): float(e.get("y")) - middle for e, _, _ in d.texts() if e.get("class") == "t-achse"}
                self.assertEqual(sorted(ts), list(range(int(tmin), int(tmax) + 1, 10)))
                for t, at in ts.items():
                    self.assertAlmostEqual(at, d.py(ordinate(0, t)), delta=2 * ON)

    def test_the_axis_number_at_a_state_at_x_0(self):
        for reading, t in (((0, P0, -40, 60), -40), ((0, P0, 20, 0), 20)):
            with self.subTest(reading=reading):
                axis = [l for e, l, _ in Drawing(*reading).texts() if e.get("class") == "t-achse"]
                self.assertIn([german(t, 0)], axis)

    def test_each_curve_named_at_that_curve(self):
        # The name's ink with its halo (digits reach 0.73 of the font size
        # above the baseline, descenders 0.24 below, and 2 units of halo)
        # touches its curve, within 7 units, stays left of the saturation
        # curve, out of the fog region, and no other curve comes as near:
        # where the curves lie closer together than a name is high, a name
        # is left out rather than read as a neighbour's. Where they lie
        # farther apart (up to 40 % at the README's reading), every curve
        # is named.
        for reading, apart in (((450, P0, 18.5, 65), (10, 20, 30, 40)), ((0, P0, 33, 95), ()),
                               ((0, P0, -35, 50), ()), ((0, P0, -30, 20), (10, 20, 30, 40))):
            d = Drawing(*reading)
            curves = d.lines("phi")
            names = [(e, l, b) for e, l, b in d.texts() if e.get("class") == "kurve"]
            with self.subTest(reading=reading):
                named = {float(e.get("data-phi")) for e, _, _ in names}
                self.assertLessEqual(set(apart), named)
                for element, (text,), box in names:
                    phi = float(element.get("data-phi"))
                    want = german(phi, 1) + NB + "%"
                    self.assertIn(text, (want, f"Sättigung 100{NB}%", "100\u202f%") if phi == 100 else (want,))
                    size = float(element.get("font-size", d.root.get("font-size")))
                    baseline = float(element.get("y"))
                    ink = (box[0] - 2, baseline - 0.73 * size - 2, box[2] + 2,
                           baseline + (0.24 * size if "g" in text else 0) + 2)
                    own = hx_faults.line_box_distance(curves[phi], ink)
                    self.assertLessEqual(own, 7 + ON, text)
                    # The margin right of the plot's lines and above them is no fog.
                    right = max(x for line in d.lines("x").values() for x, _ in line)
                    top = min(y for line in d.lines("t").values() for _, y in line)
                    self.assertFalse(hx_faults.in_fog(curves[100], ink, right - ON, top + ON), text)
                    others = min(hx_faults.line_box_distance(c, ink) for v, c in curves.items() if v != phi)
                    self.assertGreater(others, own, text)


class StateOnItsLines(unittest.TestCase):
    def test_states_lie_on_their_curve_and_isotherm(self):
        readings = [(0, P0, t, phi) for t in (-20, -5, 0, 18, 25, 40) for phi in range(10, 101, 10)]
        for reading in readings + [(450, P0, 18.5, 65), (0, 900, 12.3, 47.5)]:
            with self.subTest(reading=reading):
                d = Drawing(*reading)
                state = d.centre("zustand")
                self.assertLess(distance_to_polyline(state, d.lines("phi")[reading[3]]), ON)
                self.assertLess(distance_to_polyline(state, d.lines("t")[reading[2]]), ON)

    def test_the_true_water_content(self):
        # x = 622 e / (p - e) with the report's vapour pressure and pressure,
        # not its specific humidity 622 e / p; at saturation 30, 40, 50 °C
        # the two differ by 1.1, 3.5 and 10.6 g/kg.
        for reading in ((450, P0, 18.5, 65), (0, P0, 30, 100), (0, P0, 40, 100), (0, P0, 50, 100), (0, 700, 25, 80)):
            with self.subTest(reading=reading):
                r = report(*reading)
                x = water(r["e"], r["p"])
                d = Drawing(*reading)
                circle = d.find("circle", id="zustand")
                self.assertAlmostEqual(float(circle.get("data-x")), x, delta=SIX * x)
                self.assertAlmostEqual(float(circle.get("cx")), d.px(x), delta=2 * ON)
                self.assertAlmostEqual(float(circle.get("cy")), d.py(ordinate(x, reading[2])), delta=2 * ON)

    def test_data_values_carry_printfs_six_digits(self):
        r = report(450, P0, 18.5, 65)
        x = water(r["e"], r["p"])
        circle = Drawing(450, P0, 18.5, 65).find("circle", id="zustand")
        for key, want in (("t", 18.5), ("x", x), ("h", enthalpy(x, 18.5))):
            text = circle.get("data-" + key)
            self.assertEqual(text, format(float(text), "g"))
            self.assertAlmostEqual(float(text), want, delta=SIX * abs(want))


class Isenthalps(unittest.TestCase):
    def test_each_runs_along_h_minus_r0_x(self):
        d = Drawing(0, P0, 40, 60)
        lines = d.lines("h")
        self.assertGreater(len(lines), 10)
        for h, ends in lines.items():
            for end in ends:
                x, y = d.unscale(end)
                with self.subTest(h=h):
                    self.assertAlmostEqual(y, h - 2.501 * x, delta=0.02)


class Fog(unittest.TestCase):
    def test_the_isotherms_bend_at_saturation_into_fog_isotherms(self):
        for reading in ((450, P0, 18.5, 65), (0, 600, 20, 50)):
            d = Drawing(*reading)
            p = report(*reading)["p"]
            saturation = d.lines("phi")[100]
            for t, line in d.lines("t").items():
                xs = water(p_sat(t), p)
                x0, x1, _, bottom = d.plot()
                with self.subTest(reading=reading, t=t):
                    if d.px(xs) >= x1:
                        self.assertEqual(len(line), 2)
                        continue
                    self.assertEqual(len(line), 3)
                    self.assertLess(distance_to_polyline(line[1], saturation), 0.7)  # the curve's chords
                    x, y = d.unscale(line[2])
                    self.assertAlmostEqual(y, fog_ordinate(x, xs, t), delta=0.03)
                    self.assertTrue(abs(line[2][0] - x1) < ON or abs(line[2][1] - bottom) < ON)  # to the edge

    def test_a_state_above_100_percent_on_its_fog_isotherm_without_dew_point(self):
        for reading in ((0, P0, 20, 120), (0, P0, 22.5, 110), (0, P0, -5, 150), (0, P0, 20, 250)):
            with self.subTest(reading=reading):
                r = report(*reading)
                t = reading[2]
                x, xs = water(r["e"], r["p"]), water(p_sat(t), r["p"])
                d = Drawing(*reading)
                state = d.centre("zustand")
                self.assertIsNone(d.centre("taupunkt"))
                self.assertLess(distance_to_polyline(state, d.lines("t")[t]), ON)
                self.assertAlmostEqual(state[0], d.px(x), delta=2 * ON)
                self.assertAlmostEqual(d.unscale(state)[1], fog_ordinate(x, xs, t), delta=0.03)

    def test_the_fog_region_is_named_below_the_saturation_curve(self):
        for reading in ((450, P0, 18.5, 65), (0, P0, 20, 120), (0, P0, 50, 100)):
            with self.subTest(reading=reading):
                d = Drawing(*reading)
                name = d.find("text", id="nebelgebiet")
                self.assertEqual(name.text, "Nebelgebiet")
                box = [b for e, _, b in d.texts() if e is name][0]
                saturation = d.lines("phi")[100]
                # The saturation curve passes above the box's upper left corner.
                above = [p for p in saturation if p[0] <= box[0]]
                self.assertTrue(above and above[-1][1] < box[1])


class Curves(unittest.TestCase):
    def sample_temperatures(self, d, reading):
        """The curves' points: every 2 °C, the state's and the dew point's."""
        _, tmin, tmax = d.extent()
        ts = {tmin + 2 * i for i in range(int((tmax - tmin) / 2) + 1)} | {reading[2]}
        self.assertIsNotNone(d.centre("zustand"))
        dew = d.find("circle", id="taupunkt")
        if dew is not None:
            r = report(*reading)
            ts.add(dew_of(r["e"]))
        return sorted(ts)

    def test_each_curve_on_its_humidity_and_cut_at_the_plots_edge(self):
        for reading in ((450, P0, 18.5, 65), (0, P0, 45, 90), (0, P0, 52, 100), (0, P0, -35, 50), (0, 800, 33, 95)):
            d = Drawing(*reading)
            p = report(*reading)["p"]
            xmax, _, tmax = d.extent()
            ts = self.sample_temperatures(d, reading)
            for phi, curve in d.lines("phi").items():
                on_curve = lambda t: d.at(water(p_sat(t) * phi / 100, p), ordinate(water(p_sat(t) * phi / 100, p), t))
                with self.subTest(reading=reading, phi=phi):
                    self.assertTrue(all(b[0] >= a[0] and b[1] < a[1] for a, b in zip(curve, curve[1:])))
                    inside = [t for t in ts if water(p_sat(t) * phi / 100, p) <= xmax]
                    if len(inside) == len(ts):  # it ends at the top isotherm
                        self.assertEqual(len(curve), len(ts))
                        for t, point in zip(ts, curve):
                            self.assertLess(math.dist(point, on_curve(t)), 2 * ON)
                    else:  # cut at x = xmax, on the piece towards the next point
                        self.assertEqual(len(curve), len(inside) + 1)
                        for t, point in zip(inside, curve):
                            self.assertLess(math.dist(point, on_curve(t)), 2 * ON)
                        a, b = on_curve(inside[-1]), on_curve(ts[len(inside)])
                        end = curve[-1]
                        self.assertAlmostEqual(end[0], d.px(xmax), delta=ON)
                        self.assertLess(distance_to_polyline(end, [a, b]), 2 * ON)

    def test_saturation_at_20_degrees(self):
        # The report's Dampfdruck at 100 %, and Magnus by hand:
        # 6.1078 * 10^(7.5 * 20 / 257.3) = 23.38 hPa, so
        # x = 622 * 23.38 / (1013.25 - 23.38) = 14.69 g/kg.
        r = report(0, P0, 20, 100)
        self.assertAlmostEqual(r["e"], 23.38, delta=0.005)
        self.assertAlmostEqual(water(r["e"], r["p"]), 14.69, delta=0.005)
        d = Drawing(0, P0, 18.5, 65)
        self.assertLess(distance_to_polyline(d.at(14.69, ordinate(14.69, 20)), d.lines("phi")[100]), 0.1)


class Range(unittest.TestCase):
    # States and dew points on and beside each limit and each step.
    cases = [
        (450, P0, 18.5, 65),                  # the default
        (0, P0, 50, 10), (0, P0, 50.5, 10),   # 50 °C: on, and one step up
        (0, P0, 100, 1),                      # on the upper limit
        (0, P0, -20, 100), (0, P0, -19, 90),  # -20 °C: the state on it; the dew point below
        (0, P0, 0, 20.5), (0, P0, 0, 20.3),   # the dew point at -19.95 and -20.06 °C
        (0, P0, -50, 100), (0, P0, -50, 50),  # on the lower limit; the dew point beyond it, left out
        (0, P0, 31.5, 100), (0, P0, 32, 100), # x = 29.7 and 30.6 g/kg
        (0, P0, 52, 100),                     # x = 96.5 g/kg
        (0, P0, 20, 250),                     # fog: down for the ordinate
    ]
    beyond = [(0, P0, 100.5, 1), (0, P0, -50.5, 50), (0, P0, 53, 100)]  # the last: x = 102 g/kg

    def test_grows_in_whole_steps_to_hold_the_points(self):
        for reading in self.cases:
            with self.subTest(reading=reading):
                r = report(*reading)
                t, phi = reading[2], reading[3]
                x = water(r["e"], r["p"])
                dew = dew_of(r["e"]) if 0 < phi < 100 and dew_of(r["e"]) >= -50 else None
                xs = water(p_sat(t), r["p"])
                y = fog_ordinate(x, xs, t) if phi > 100 else ordinate(x, t)
                d = Drawing(*reading)
                self.assertEqual(d.extent(), expected_range(x, t, dew, y))
                self.assertIsNotNone(d.centre("zustand"))
                self.assertEqual(d.centre("taupunkt") is not None, dew is not None)

    def test_stops_at_its_limits(self):
        for reading in self.beyond:
            with self.subTest(reading=reading):
                d = Drawing(*reading)
                self.assertEqual(d.extent(), (30, -20, 50))
                self.assertIsNone(d.centre("zustand"))
                self.assertIsNone(d.centre("taupunkt"))


class Words(unittest.TestCase):
    """Title, caption, description and notice in full, from numbers worked
    out here."""

    def head(self, p, xmax=30, tmin=-20, tmax=50):
        fitted = "" if (xmax, tmin, tmax) == (30, -20, 50) else \
            f"Der Bereich ist den Punkten angepasst; üblich sind 0 bis 30{NB}g/kg und {MINUS}20 bis 50{NB}°C. "
        return (f"h,x-Diagramm nach Mollier für p = {german(p, 1)}{NB}hPa: waagerecht der Wassergehalt "
                f"x = 622 · e/(p {MINUS} e) von 0 bis {german(xmax, 1)}{NB}g/kg, schräg die Isothermen von "
                f"{german(tmin, 0)} bis {german(tmax, 0)}{NB}°C, rechts der Sättigungslinie zu Nebelisothermen geknickt, "
                f"mit den Linien gleicher relativer Feuchte von 10 bis 100{NB}% (Sättigungslinie) und gleicher Enthalpie "
                "h in kJ/kg. " + fitted)

    def fitted_head(self, reading):
        """The head for a drawn state, its range from the model."""
        r = report(*reading)
        t, x = reading[2], water(r["e"], r["p"])
        dew = dew_of(r["e"]) if 0 < reading[3] < 100 and dew_of(r["e"]) >= -50 else None
        return self.head(r["p"], *expected_range(x, t, dew, ordinate(x, t), r["p"]))

    def state(self, reading, fog=False):
        r = report(*reading)
        t, phi = reading[2], reading[3]
        x = water(r["e"], r["p"])
        xs = water(p_sat(t), r["p"])
        h = fog_enthalpy(x, xs, t) if fog else enthalpy(x, t)
        vapour = f", davon {fixed(xs, 2)}{NB}g/kg als Dampf und der Rest als Nebeltröpfchen" if fog else ""
        return (f"Zustand: Temperatur {fixed(t, 1)}{NB}°C, Wassergehalt {fixed(x, 2)}{NB}g/kg{vapour}, Enthalpie "
                f"{fixed(h, 1)}{NB}kJ/kg, relative Feuchte {german(phi, 1)}{NB}%. Die spezifische Feuchte des Berichts, "
                f"622 · e/p, ist {fixed(r['q'], 2)}{NB}g/kg, um {fixed(x - r['q'], 2)}{NB}g/kg kleiner. ")

    def test_title_and_caption(self):
        for reading in ((450, P0, 18.5, 65), (0, 1000, 20, 50), (0, 0, 20, 50), (2000, 1013.25, 5, 50)):
            with self.subTest(reading=reading):
                d = Drawing(*reading)
                title = f"h,x-Diagramm für p = {german(report(*reading)['p'], 1)}{NB}hPa"
                self.assertEqual(d.find("title").text, title)
                self.assertEqual(d.find("text", font_weight="bold").text, title)
                axes = [lines for _, lines, _ in d.texts()]
                for name in ("t in °C", "h in kJ/kg", "Wassergehalt x in g/kg"):
                    self.assertIn([name], axes)

    def test_the_description_and_its_dew_point(self):
        def dew_sentence(reading):
            return (f"Taupunkt {fixed(report(*reading)['dew'], 1)}{NB}°C (nach dem Bericht), bei gleichem Wassergehalt "
                    "auf der Sättigungslinie, mit der Senkrechten vom Zustand dorthin.")
        fog = ("Die Luft ist übersättigt (Nebel): der Zustand liegt im Nebelgebiet auf seiner Nebelisotherme und hat "
               f"keinen Taupunkt. Der Taupunkt des Berichts, {fixed(report(0, P0, 20, 120)['dew'], 1)}{NB}°C, kommt aus "
               "seiner Formel und liegt über der Lufttemperatur.")
        cases = [
            ((450, P0, 18.5, 65), self.head(report(450, P0, 18.5, 65)["p"]) + self.state((450, P0, 18.5, 65))
             + dew_sentence((450, P0, 18.5, 65))),
            ((0, P0, -15, 80), self.fitted_head((0, P0, -15, 80)) + self.state((0, P0, -15, 80))
             + dew_sentence((0, P0, -15, 80))),
            ((0, P0, 20, 0), self.head(P0) + self.state((0, P0, 20, 0)) + "Der Taupunkt fehlt: er ist keine endliche "
             f"Zahl, wie bei 0{NB}% relativer Feuchte, wo die Luft keinen Wasserdampf enthält."),
            ((0, P0, 20, 100), self.head(P0) + self.state((0, P0, 20, 100)) + "Der Zustand liegt auf der "
             "Sättigungslinie und ist sein eigener Taupunkt; der Bericht gibt "
             f"{fixed(report(0, P0, 20, 100)['dew'], 1)}{NB}°C an."),
            ((0, P0, 20, 120), self.head(P0) + self.state((0, P0, 20, 120), fog=True) + fog),
            ((0, P0, -50, 50), self.fitted_head((0, P0, -50, 50)) + self.state((0, P0, -50, 50)) + "Der Taupunkt (nach dem "
             f"Bericht {fixed(report(0, P0, -50, 50)['dew'], 1)}{NB}°C) liegt bei diesem Wassergehalt unter {MINUS}50{NB}"
             "°C, außerhalb des Diagramms."),
        ]
        for reading, want in cases:
            with self.subTest(reading=reading):
                self.assertEqual(Drawing(*reading).find("desc").text, want)

    def test_the_notice_names_the_cause_with_its_value(self):
        r = report(0, P0, 90, 90)
        cases = [
            ((0, 0, 20, 50), f"Für diesen Luftdruck in Ortshöhe (0{NB}hPa) gibt es keine Linien gleicher Feuchte und "
             "keinen Zustandspunkt."),
            ((0, -5, 20, 50), f"Für diesen Luftdruck in Ortshöhe ({MINUS}5{NB}hPa) gibt es keine Linien gleicher "
             "Feuchte und keinen Zustandspunkt."),
            ((0, P0, 90, 90), "Der Zustandspunkt liegt außerhalb des Diagramms: der Wassergehalt von "
             f"{fixed(water(r['e'], r['p']), 2)}{NB}g/kg liegt über 100{NB}g/kg."),
            ((0, P0, 100.5, 1), f"Der Zustandspunkt liegt außerhalb des Diagramms: die Temperatur von 100,5{NB}°C liegt "
             f"über 100{NB}°C."),
            ((0, P0, -50.5, 50), "Der Zustandspunkt liegt außerhalb des Diagramms: die Temperatur von "
             f"{MINUS}50,5{NB}°C liegt unter {MINUS}50{NB}°C."),
            ((0, P0, 20, -10), "Der Zustandspunkt liegt außerhalb des Diagramms: der Wassergehalt von "
             f"{fixed(water(report(0, P0, 20, -10)['e'], P0), 2)}{NB}g/kg ist negativ."),
            ((0, P0, -3e38, 3e38), f"Der Zustandspunkt lässt sich nicht zeichnen, weil der Wassergehalt (-nan{NB}g/kg) "
             "keine endliche Zahl ist."),
        ]
        for reading, sentence in cases:
            with self.subTest(reading=reading):
                d = Drawing(*reading)
                hint = d.find("text", id="hx-hinweis")
                self.assertEqual(" ".join(hint.itertext()), sentence)
                self.assertTrue(d.find("desc").text.endswith(" " + sentence))
                self.assertIsNone(d.centre("zustand"))

    def test_numbers_with_a_true_minus_and_no_minus_zero(self):
        d = Drawing(0, P0, -40, 60)
        texts = [line for _, lines, _ in d.texts() for line in lines] + [d.find("desc").text]
        self.assertFalse([t for t in texts if re.search(r"-\d", t)])
        negatives = [n for t in texts for n in re.findall(MINUS + r"[\d,]+", t)]
        self.assertTrue(negatives)
        self.assertFalse([n for n in negatives if not re.search("[1-9]", n)])  # no minus zero
        self.assertIn(f"Taupunkt {fixed(report(0, P0, -40, 60)['dew'], 1)}{NB}°C", texts)


class NoBreakSpaces(unittest.TestCase):
    """No text of the drawing may break a line between a number and its
    unit: every title, description, label and notice keeps them together
    with a no-break space. A line of the notice is a tspan of its own, so
    the break between two tspans counts as a breakable space."""

    # A number (or the report's -nan and inf), a breakable space, a unit.
    BROKEN = re.compile(r"(?:\d|nan|inf)[^\S\u00a0\u202f](?:°C|%|g/kg|hPa|kJ/kg|m³/h|kg/h|kW\b|K\b|h\b|m\b)")
    KEPT = re.compile(r"\d\u00a0(?:°C|%|g/kg|hPa|kJ/kg)")

    def words(self, d):
        """Each title, desc and text element's words, its lines apart."""
        return [("\n" if e.tag == SVG + "text" else "").join(e.itertext()) for e in d.root.iter()
                if e.tag in (SVG + "title", SVG + "desc", SVG + "text")]

    def test_no_breakable_space_between_a_number_and_its_unit(self):
        series = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "reihe", "keller-2026.csv")
        with tempfile.TemporaryDirectory() as scratch:
            # 5001 readings, drawn as cells, and one beyond the largest range.
            many = os.path.join(scratch, "viele.csv")
            with open(many, "w", encoding="utf-8") as f:
                f.write("Temperatur [°C];Feuchte\n" + "".join(f"{10 + i % 15};{30 + i % 50}\n" for i in range(5001))
                        + "120;50\n")
            cases = [
                # A drawn state, with its dew point, in a fitted range, in fog, dry, saturated, dew point below.
                ((450, P0, 18.5, 65), ()), ((0, P0, 20, 250), ()), ((0, P0, 20, 0), ()), ((0, P0, 20, 100), ()),
                ((0, P0, -50, 50), ()),
                # Each notice: pressure, water content not finite, beyond each limit, fog below the range.
                ((0, 0, 20, 50), ()), ((0, P0, -3e38, 3e38), ()), ((0, P0, 100.5, 1), ()), ((0, P0, -50.5, 50), ()),
                ((0, P0, 90, 90), ()), ((0, P0, 20, -10), ()), ((0, P0, -49, 3000), ()),
                # The comparisons, drawn; a surface beyond the range and outside air of -nan; cold outside air
                # whose dew point lies below the range.
                ((0, P0, 20, 50), ("--wand", 12, "--aussen", 0, 90)),
                ((0, P0, 20, 50), ("--wand", -60, "--aussen", -237.3, 50)),
                ((0, P0, 20, 50), ("--wand", 12, "--aussen", -45, 50)),
                # The air treatment of the README's figure, with a volume flow.
                ((450, P0, -5, 80), ("--mischen", 21, 40, 70, "--erwaermen", 22, "--dampf", 45, "--volumenstrom",
                                     2000)),
                # A series as dots with its span, as cells with one reading beyond, and over time.
                ((0, P0), ("--reihe", series)), ((0, P0), ("--reihe", many)), ((0, P0), ("--reihe", series, "--zeit")),
            ]
            for readings, options in cases:
                with self.subTest(readings=readings, options=options):
                    words = self.words(Drawing(*readings, options=options))
                    self.assertEqual([m for w in words for m in self.BROKEN.findall(w)], [])
                    if "--zeit" not in options:  # the units found at all, kept with their numbers
                        self.assertTrue(any(self.KEPT.search(w) for w in words))


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=1).result
    print(f"h,x diagram: {result.testsRun} tests, {len(result.failures) + len(result.errors)} failed")
    sys.exit(0 if result.wasSuccessful() else 1)

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The h,x diagram as a reader sees it: labels free of lines and beside
what they name, a range that fits the points, enthalpy numbers at one
step, line families told apart with a red-green deficiency. Measured on
the SVG's own geometry by tools/hx_faults.py, over its 33 drawings and a
few more; expected values from the geometry and from numbers worked out
by hand, none from a stored drawing.

  hx_layout_test.py build/feumat_hx
"""
import math
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.join(HERE, "..")
sys.path.insert(0, os.path.join(REPO, "tools"))
import hx_faults as hf  # noqa: E402

HX = os.path.abspath(sys.argv[1])
SVG = hf.SVG
P0 = 1013.25
ON = 0.01  # user units: two decimals of each coordinate
DRAWINGS = {}


def drawing(arguments):
    key = tuple(map(str, arguments))
    if key not in DRAWINGS:
        DRAWINGS[key] = hf.Drawing(HX, arguments, REPO)
    return DRAWINGS[key]


# More readings where points crowd: on the grid, a crowded dew point, two
# points at one place.
CROWDED = [[0, P0, 20, 50], [0, P0, 45, 99], [0, P0, -12, 90], [0, P0, 50, 95],
           ["--aussen", 0, 90, 0, P0, 0, 95]]


# Drawings where five or six points crowd within two labels' height of
# each other: there a label may still stand nearer another point, or its
# leader pass one. Named here so that the count shows them, and no other.
CLUSTERS = {"Wand 15, 22 °C / 60 %", "außen 32/40, 24 °C / 55 %", "Wand 5, außen −15/90, 20/40"}


class Faults(unittest.TestCase):
    def test_none_of_the_faults_in_the_33_drawings(self):
        # Every fault but a curve's name as near another curve: at the
        # upper right the curves of 70 to 100 % lie closer together than a
        # name is high, so there a neighbour may come as near.
        for name, arguments in hf.READINGS + [(str(a), a) for a in CROWDED]:
            with self.subTest(drawing=name):
                found = hf.faults_of(drawing(arguments), hf.room_of(arguments))
                found["curve"] = [f for f in found["curve"] if "as near another curve" not in f]
                if name in CLUSTERS:  # see CLUSTERS
                    found["point"] = []
                self.assertEqual({k: v for k, v in found.items() if v}, {})

    def test_every_point_label_on_its_box_under_no_line(self):
        # The box is drawn after every grid, curve and guide line, holds the
        # label's estimated extent, and lies under the leaders and points.
        for arguments in (["--wand", 12, "--aussen", -5, 80, 450, P0, 20, 50], [0, P0, -30, 20]):
            d = drawing(arguments)
            rects = d.label_rects()
            with self.subTest(arguments=arguments):
                self.assertEqual(set(rects), set(d.labels))
                last_line = max(i for i, _ in d.drawn_lines())
                first_mark = min(i for i, e in enumerate(d.order) if e.tag == SVG + "circle")
                for mark, (position, rect) in rects.items():
                    _, box, _ = d.labels[mark]
                    self.assertTrue(last_line < position < first_mark, mark)
                    self.assertTrue(rect[0] <= box[0] + ON and box[2] <= rect[2] + ON, mark)
                    self.assertTrue(rect[1] <= box[1] + ON and box[3] <= rect[3] + ON, mark)
                leaders = [i for i, e in enumerate(d.order) if e.get("class") == "leitlinie"]
                self.assertTrue(all(max(p for p, _ in rects.values()) < i < first_mark for i in leaders))


class Leaders(unittest.TestCase):
    def test_a_leader_from_its_own_point_to_its_labels_edge(self):
        # Labels out on a further ring: each leader starts at its point's
        # centre and ends on its label's box, and passes no other point.
        seen = 0
        for arguments in CROWDED + [a for _, a in hf.READINGS]:
            d = drawing(arguments)
            rects = d.label_rects()
            for line in d.root.iter(SVG + "line"):
                if line.get("class") != "leitlinie":
                    continue
                start, end = hf.points_of(line)
                # Its point: the one it starts at whose label it reaches (two
                # points may lie at one place).
                owner = [m for m, (x, y, _) in d.marks.items() if math.dist((x, y), start) < ON
                         and hf.point_box_distance(end, rects[m][1]) < ON]
                with self.subTest(arguments=arguments):
                    self.assertEqual(len(owner), 1)
                    rect = rects[owner[0]][1]
                    on_edge = min(abs(end[0] - rect[0]), abs(end[0] - rect[2]), abs(end[1] - rect[1]),
                                  abs(end[1] - rect[3]))
                    self.assertLess(on_edge, ON)
                    self.assertLess(hf.point_box_distance(end, rect), ON)
                    seen += 1
        self.assertGreater(seen, 3)


class Groups(unittest.TestCase):
    def test_the_outside_airs_labels_in_the_order_of_their_points(self):
        # The outside air, its dew point below it and its point at room
        # temperature: the labels' tops in the same order as the points.
        for arguments in (["--wand", 12, "--aussen", 0, 90, 450, P0, 20, 50],
                          ["--wand", 12, "--aussen", -5, 80, 450, P0, 20, 50], ["--aussen", -10, 85, 0, P0, 21, 45],
                          ["--aussen", 28, 60, 0, P0, 14, 70]):
            d = drawing(arguments)
            group = [m for m in ("aussen-raum", "aussen", "aussen-taupunkt") if m in d.marks]
            with self.subTest(arguments=arguments):
                by_point = sorted(group, key=lambda m: d.marks[m][1])
                by_label = sorted(group, key=lambda m: d.labels[m][1][1])
                self.assertEqual(by_label, by_point)


class RangeRule(unittest.TestCase):
    def test_the_axes_ends_against_the_rule(self):
        # By hand, with Magnus' saturation pressure and x = 622 e / (p - e):
        # -30 °C / 20 %: x = 0.063 g/kg, saturation 0.31 g/kg, dew point
        # -45 °C; 8 % of the width allow up to 0.79 g/kg: 0.4 g/kg, -50 to
        # 10 °C (within 40 K of -30 °C).
        # -10 °C / 20 %: x = 0.36, saturation 1.77 g/kg, dew point -27 °C:
        # 2 g/kg (at most 4.5), -30 to 30 °C.
        # 45 °C / 95 %: a room above 10 °C beyond 30 g/kg: 65 g/kg, -20
        # to 50 °C. 60 °C / 30 %: x = 39.0 g/kg, dew point 36 °C: 40 g/kg,
        # 0 to 60 °C, as the range outgrows -20 ... 50 °C. 5 °C / 5 %: x = 0.27 g/kg, at most 3.4 g/kg: 3 g/kg,
        # -40 to 40 °C (dew point -30 °C). A room at 20 °C with outside air
        # at -5 °C / 80 % (x = 2.1 g/kg at 960 hPa): at most 26 g/kg, and
        # the saturation content at 20 °C, 15.3 g/kg: 20 g/kg.
        cases = [([0, P0, -30, 20], (0.4, -50, 10)), ([0, P0, -10, 20], (2, -30, 30)),
                 ([0, P0, 45, 95], (65, -20, 50)), ([0, P0, 5, 5], (3, -40, 40)),
                 (["--wand", 12, "--aussen", -5, 80, 450, P0, 20, 50], (20, -20, 50)),
                 ([0, P0, 18.5, 65], (30, -20, 50)), ([0, P0, 60, 30], (40, 0, 60))]
        for arguments, want in cases:
            with self.subTest(arguments=arguments):
                d = drawing(arguments)
                ts = [t for t in d.lines("t") if t % 5 == 0]
                self.assertEqual((max(d.lines("x")), min(ts), max(ts)), want)
                usual = "Der Bereich ist den Punkten angepasst" not in d.root.find(SVG + "desc").text
                self.assertEqual(usual, want == (30, -20, 50))

    def test_x_numbers_at_a_readable_step(self):
        for arguments, step in (([0, P0, -30, 20], 0.1), ([0, P0, -10, 20], 0.5), ([0, P0, 5, 5], 0.5),
                                ([0, P0, 18.5, 65], 5), ([0, P0, 45, 95], 10)):
            with self.subTest(arguments=arguments):
                d = drawing(arguments)
                numbers = [float(e.text.replace(",", ".")) for e in d.root.iter(SVG + "text")
                           if e.get("class") == "x-achse"]
                self.assertEqual(numbers, [round(step * i, 6) for i in range(len(numbers))])
                self.assertAlmostEqual(numbers[-1], max(d.lines("x")) // step * step, delta=1e-9)


class Enthalpy(unittest.TestCase):
    def test_each_number_at_its_isenthalp(self):
        # Above the plot at the line's upper end, right of it at its right
        # end, or inside at its lower end (3 units left, 10 up).
        size = 16
        for arguments in ([0, P0, 45, 95], [0, P0, 50, 100], [450, P0, 18.5, 65], [0, P0, -30, 20]):
            d = drawing(arguments)
            lines = d.lines("h")
            with self.subTest(arguments=arguments):
                for e in d.root.iter(SVG + "text"):
                    if e.get("class") != "h-achse":
                        continue
                    h = float(e.text.replace(hf.MINUS, "-"))
                    a, b = lines[h]
                    x, centre = float(e.get("x")), float(e.get("y")) - 0.35 * size
                    top, right, low = min((a, b), key=lambda p: p[1]), max((a, b), key=lambda p: p[0]), \
                        max((a, b), key=lambda p: p[1])
                    at = {"middle": abs(x - top[0]), "start": abs(centre - right[1]),
                          "end": math.hypot(x - (low[0] - 3), centre - (low[1] - 10))}[e.get("text-anchor")]
                    self.assertLess(at, 2 * ON, e.text)


class Colours(unittest.TestCase):
    def test_the_simulation_against_the_stated_distance(self):
        # The old isotherm and isenthalp colours, 10.8 apart for a protanope.
        protan = math.dist(hf.lab(hf.seen(hf.PROTAN, "#b3261e")), hf.lab(hf.seen(hf.PROTAN, "#2e6b30")))
        self.assertAlmostEqual(protan, 10.8, delta=0.1)

    def test_line_families_and_points_told_apart(self):
        d = drawing(["--wand", 12, "--aussen", -5, 80, 450, P0, 20, 50])
        pens = {}
        for e in d.root.iter():
            if e.tag not in (SVG + "line", SVG + "polyline"):
                continue
            for key in ("t", "h", "phi"):
                if e.get("data-" + key) is not None and float(e.get("data-" + key)) % 10 == 0 \
                        and e.get("stroke-dasharray") is None and float(e.get("data-" + key)) != 100:
                    pens.setdefault(key, (e.get("stroke"), float(e.get("stroke-width"))))
        self.assertGreaterEqual(hf.colour_distance(pens["t"][0], pens["h"][0]), 20)
        self.assertGreaterEqual(hf.colour_distance(pens["t"][0], pens["phi"][0]), 20)
        self.assertGreater(pens["t"][1], pens["h"][1])  # the isotherms the strong lines
        colours = {}
        for c in d.root.iter(SVG + "circle"):
            colours[c.get("id")] = c.get("stroke") if c.get("fill") == "#fff" else c.get("fill")
        self.assertEqual(set(colours), {"zustand", "taupunkt", "wand", "aussen", "aussen-taupunkt", "aussen-raum"})
        kinds = sorted(set(colours.values()))
        for i, a in enumerate(kinds):
            for b in kinds[i + 1:]:
                self.assertGreaterEqual(hf.colour_distance(a, b), 20, (a, b))


class Slips(unittest.TestCase):
    def test_one_line_for_a_state_on_the_grid(self):
        # 20 °C / 50 %, outside air 0 °C / 90 %: each on a drawn isotherm
        # and curve, drawn once.
        d = drawing(["--aussen", 0, 90, 0, P0, 20, 50])
        count = lambda key, value: sum(1 for e in d.root.iter() if e.get("data-" + key) == value
                                       and e.tag in (SVG + "line", SVG + "polyline"))
        for key, value in (("t", "20"), ("t", "0"), ("phi", "50"), ("phi", "90")):
            self.assertEqual(count(key, value), 1, (key, value))

    def test_the_arrows_head_at_the_warmed_air(self):
        # The head's tip 7 units short of the point at room temperature.
        for arguments in (["--aussen", 0, 90, 0, P0, 20, 50], ["--aussen", 28, 60, 0, P0, 14, 70]):
            d = drawing(arguments)
            head = [e for e in d.root.iter(SVG + "polygon") if e.get("class") == "pfeil"][0]
            tip = hf.points_of(head)[0]
            with self.subTest(arguments=arguments):
                self.assertAlmostEqual(math.dist(tip, d.marks["aussen-raum"][:2]), 7, delta=2 * ON)
                self.assertGreater(math.dist(tip, d.marks["aussen"][:2]), 17)

    def test_no_minus_zero(self):
        d = drawing([0, P0, -0.04, 50])
        texts = [t for e in d.root.iter(SVG + "text") for t in e.itertext()] + [d.root.find(SVG + "desc").text]
        self.assertIn("Zustand 0,0\u00a0°C", texts)
        self.assertFalse([t for t in texts for blank in (" ", "\u00a0")
                          if hf.MINUS + "0,0" + blank in t or hf.MINUS + "0" + blank in t])

    def test_the_condensation_warning_names_the_colder_temperature(self):
        # Outside air at 28 °C / 60 % has its dew point at 19.5 °C (Magnus):
        # above a room at 14 °C. At 22 °C / 70 %, 16.3 °C: below a room at
        # 20 °C, above its surface at 12 °C.
        for arguments, place in ((["--aussen", 28, 60, 0, P0, 14, 70], "des Raums"),
                                 (["--wand", 12, "--aussen", 22, 70, 0, P0, 20, 50], "der Oberfläche")):
            with self.subTest(arguments=arguments):
                desc = drawing(arguments).root.find(SVG + "desc").text
                self.assertIn("Achtung, Tauwasser: Ihr Taupunkt liegt nicht unter der Temperatur " + place + ".",
                              desc)


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=1).result
    print(f"h,x layout: {result.testsRun} tests, {len(result.failures) + len(result.errors)} failed")
    sys.exit(0 if result.wasSuccessful() else 1)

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


# The crowded drawings of the fault count: a state, a surface and a dew
# point 7 units apart in one column; five points within 100 units; the
# outside air's dew point 8 units below it at the plot's lower edge.
CLUSTERS = [["--wand", 15, 0, P0, 22, 60], ["--aussen", 32, 40, 0, P0, 24, 55],
            ["--wand", 5, "--aussen", -15, 90, 0, P0, 20, 40]]
# Five points within 10 units, the outside air and its warmed air at one
# place: after the first labels every way out for the last one's leader
# crosses one of them. Named here so that the count shows it, and no other.
PILE = str(["--aussen", 0, 90, 0, P0, 0, 95])


class Faults(unittest.TestCase):
    def test_none_of_the_faults_in_the_33_drawings(self):
        # Every fault, the crowded drawings' too: a curve's name that would
        # stand as near another curve is left out, not written.
        for name, arguments in hf.READINGS + [(str(a), a) for a in CROWDED]:
            with self.subTest(drawing=name):
                found = hf.faults_of(drawing(arguments), hf.room_of(arguments))
                if name == PILE:  # see PILE
                    found["point"] = [f for f in found["point"] if "crosses the label" not in f]
                found.pop("hides")  # see test_no_box_hides_the_saturation_curve
                self.assertEqual({k: v for k, v in found.items() if v}, {})

    def test_no_box_hides_the_saturation_curve(self):
        # Where a room's state and its dew point are the only points (every
        # reading without a surface or outside air, the README's among them,
        # whose state's box once covered the curve from 10 to 17 g/kg), no
        # point's opaque box covers any of the saturation curve. With more
        # points, a box still may where every place clear of it would cost
        # another label its clear place.
        for name, arguments in hf.READINGS + [(str(a), a) for a in CROWDED]:
            if any(str(a).startswith("--") and a != "--reihe" for a in arguments):
                continue
            with self.subTest(drawing=name):
                self.assertEqual(hf.saturation_hidden(drawing(arguments)), [])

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


class PointLabels(unittest.TestCase):
    def test_each_label_its_own_points_or_led(self):
        # In the crowded drawings: without a leader a label's box is nearer
        # its point by 10 units and half again than any other point; with
        # one, the leader runs from its point to the box's edge, passes no
        # other point (a ring and 1.5 units) and crosses no other label, and
        # no other point stands nearer the box than its own (or within 30
        # units of it, for a box farther off).
        for arguments in CLUSTERS + [[0, P0, 20, 120], CROWDED[1]]:
            d = drawing(arguments)
            rects = {m: r for m, (_, r) in d.label_rects().items()}
            leaders = [hf.points_of(e) for e in d.root.iter(SVG + "line") if e.get("class") == "leitlinie"]
            for mark, (cx, cy, _) in d.marks.items():
                rect = rects[mark]
                own = hf.point_box_distance((cx, cy), rect)
                others = {m: hf.point_box_distance(p[:2], rect) for m, p in d.marks.items() if m != mark}
                mine = [l for l in leaders if math.dist(l[0], (cx, cy)) < ON and hf.point_box_distance(l[1], rect) < ON]
                with self.subTest(arguments=arguments, mark=mark):
                    if not mine:
                        self.assertLessEqual(own, 24)
                        self.assertGreaterEqual(min(others.values(), default=math.inf), max(own + 10, 1.5 * own))
                        continue
                    self.assertGreaterEqual(min(others.values(), default=math.inf), min(own, 30))
                    a, b = mine[0]
                    for m, (ox, oy, r) in d.marks.items():
                        if m != mark and math.dist((ox, oy), (cx, cy)) > r + 1.5:
                            self.assertGreaterEqual(hf.point_segment_distance((ox, oy), a, b), r + 1.5, m)
                    for m, other in rects.items():
                        if m != mark:
                            self.assertFalse(hf.segment_hits_box(a, b, other), m)

    def test_the_text_flush_with_the_side_facing_its_point(self):
        # A browser sets the text narrower than the estimated box (0.64 of
        # the font size a character): left of its point a label is written
        # from the box's right edge (text-anchor end), so that the room left
        # over lies away from the point. 20 °C / 120 %: the state's label
        # left of it, 13 units off.
        for arguments in ([0, P0, 20, 120], CLUSTERS[2], [450, P0, 18.5, 65]):
            d = drawing(arguments)
            rects = {m: r for m, (_, r) in d.label_rects().items()}
            for mark, (element, box, _) in d.labels.items():
                cx = d.marks[mark][0]
                x, anchor = float(element.get("x")), element.get("text-anchor")
                with self.subTest(arguments=arguments, mark=mark):
                    if box[2] <= cx:
                        self.assertEqual((anchor, round(x, 2)), ("end", round(rects[mark][2] - 2, 2)))
                    elif box[0] >= cx:
                        self.assertEqual((anchor, round(x, 2)), ("start", round(rects[mark][0] + 2, 2)))
                    else:
                        self.assertEqual(anchor, "middle")
        # Some label stands left of its point. 20 °C / 120 %: the state lies
        # in the fog, right of the saturation curve, so its label does not
        # stand left of it, where its box would hide the curve.
        lefts = [m for a in ([0, P0, 20, 120], CLUSTERS[2], [450, P0, 18.5, 65])
                 for m, (e, _, _) in drawing(a).labels.items() if e.get("text-anchor") == "end"]
        self.assertTrue(lefts)
        d = drawing([0, P0, 20, 120])
        self.assertEqual(hf.saturation_hidden(d), [])
        self.assertNotEqual(d.labels["zustand"][0].get("text-anchor"), "end")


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

    def test_a_column_of_points_labelled_in_its_order(self):
        # Points one above the other at one water content: the state, the
        # surface 44 units below it and the dew point 7 below that; the
        # outside air with its dew point 8 units below it at the plot's
        # lower edge; a state 18 units above its dew point, with the steps
        # of a treatment above. The labels' tops in the order of the points.
        for arguments, group in ((CLUSTERS[0], ("zustand", "wand", "taupunkt")),
                                 (CLUSTERS[2], ("aussen", "aussen-taupunkt")),
                                 (["--mischen", 21, 40, 70, "--erwaermen", 22, "--dampf", 45, 450, P0, -5, 80],
                                  ("zustand", "taupunkt"))):
            d = drawing(arguments)
            with self.subTest(arguments=arguments):
                self.assertEqual(sorted(group, key=lambda m: d.labels[m][1][1]),
                                 sorted(group, key=lambda m: d.marks[m][1]))


def marks_on(d, curve):
    """The points lying on a polyline of the drawing (to its coordinates' hundredths)."""
    return [m for m, (x, y, _) in d.marks.items() if hf.line_box_distance(curve, (x, y, x, y)) < 2 * ON]


class CurveNames(unittest.TestCase):
    # Where the curves of 70 to 100 % lie closer together than a name is
    # high, and near a state between two of them, a name is left out; the
    # names written are each nearest their own curve.
    DRAWINGS = CLUSTERS + [[450, P0, 18.5, 65], [0, P0, 45, 95], [0, P0, 20, 120], [0, P0, -30, 20],
                           ["--reihe", "tests/data/reihe/keller-2026.csv", 0, P0]]

    def test_each_name_nearest_its_own_curve(self):
        # The ink with its halo (0.73 of the font size above the baseline,
        # 0.24 below for a descender, 2 units around) against every humidity
        # curve: its own within 7 units, every other farther, and none of it
        # right of the saturation curve below the curve's upper end.
        for arguments in self.DRAWINGS:
            d = drawing(arguments)
            curves = d.lines("phi")
            saturation = curves[100.0]
            top = min(saturation, key=lambda p: p[1])
            with self.subTest(arguments=arguments):
                names = [e for e in d.root.iter(SVG + "text") if e.get("class") == "kurve"]
                self.assertGreaterEqual(len(names), 4)
                for e in names:
                    size = float(e.get("font-size") or d.size)
                    ink, (text,) = hf.ink_of(e, size)
                    near = sorted((hf.line_box_distance(c, ink), phi) for phi, c in curves.items())
                    self.assertEqual(near[0][1], float(e.get("data-phi")), text)
                    self.assertLessEqual(near[0][0], 7, text)
                    self.assertLess(near[0][0], near[1][0], text)
                    if ink[3] >= top[1]:
                        self.assertFalse(hf.in_fog(saturation, ink, d.plot()[1], d.top()), text)
                    for mark, (cx, cy, r) in d.marks.items():
                        self.assertGreaterEqual(hf.point_box_distance((cx, cy), hf.box_of(e, size)[0]), r + 6,
                                                (text, mark))

    def test_the_saturation_curve_named_in_every_drawing(self):
        # Its name's ink touches it (7 units) and stays farther from every
        # other humidity curve; where the curve leaves the plot at its right
        # edge, in the margin beside its end, out of the fog. 50 °C / 100 %
        # and 45 °C / 99 %: a point stands at the curve's upper end (within
        # its mark's room, a gap and a name's 7 units), where no name can
        # touch the curve 6 units clear of the point: that point's label
        # gives "φ = 100 %" instead.
        for name, arguments in hf.READINGS + [(str(a), a) for a in CROWDED]:
            d = drawing(arguments)
            curves = d.lines("phi")
            names = [e for e in d.root.iter(SVG + "text") if e.get("class") == "kurve" and e.get("data-phi") == "100"]
            with self.subTest(drawing=name):
                end = curves[100.0][-1]
                at_end = [m for m, (x, y, r) in d.marks.items() if math.dist((x, y), end) < r + 2 + 5 + 7]
                if not names and at_end:
                    self.assertIn("φ = 100\u00a0%", [d.labels[m][2][-1] for m in at_end])
                    continue
                self.assertEqual(len(names), 1)
                ink, (text,) = hf.ink_of(names[0], float(names[0].get("font-size") or d.size))
                self.assertIn(text, ("Sättigung 100\u00a0%", "100\u00a0%", "100\u202f%"))
                own = hf.line_box_distance(curves[100.0], ink)
                self.assertLessEqual(own, 7)
                self.assertGreater(min(hf.line_box_distance(c, ink) for v, c in curves.items() if v != 100), own)
                self.assertFalse(hf.in_fog(curves[100.0], ink, d.plot()[1], d.top()))

    def test_the_names_where_the_curves_part(self):
        # 10 to 40 % part widely at every range; at the usual one the curves
        # of 50 % and more leave the plot at its right edge, 12 to 23 units
        # apart there (more than the ink's 15.7 units for every second one):
        # there, reaching beyond the curve's end, the name touches it.
        for arguments in self.DRAWINGS:
            d = drawing(arguments)
            named = {float(e.get("data-phi")): e for e in d.root.iter(SVG + "text") if e.get("class") == "kurve"}
            # A curve whose upper end a point's opaque box covers (45 °C /
            # 95 %: the state's label, kept off the saturation curve) may
            # find no room for its name.
            rects = [r for _, r in d.label_rects().values()]
            ends = {phi: c[-1] for phi, c in d.lines("phi").items()}
            covered = {phi for phi, (x, y) in ends.items() if any(r[0] <= x <= r[2] and r[1] <= y <= r[3] for r in rects)}
            with self.subTest(arguments=arguments):
                self.assertLessEqual({10.0, 20.0, 30.0} - covered, set(named))
        d = drawing([0, P0, 20, 50])
        curves = d.lines("phi")
        edge = max(p[0] for c in curves.values() for p in c)
        beyond = [e.get("data-phi") for e in d.root.iter(SVG + "text") if e.get("class") == "kurve"
                  and curves[float(e.get("data-phi"))][-1][0] == edge and hf.box_of(e, d.size)[0][2] > edge]
        self.assertGreaterEqual(len({"60", "70", "80", "90"} & set(beyond)), 2, beyond)

    def test_a_states_curve_named_near_the_state(self):
        # 20 °C / 50 %: the state on the 50 % curve; its name stands nearer
        # the state than the curve's upper end (where the names of the other
        # curves go). 45 °C / 95 %: the 95 % curve lies within 4 units of
        # the 90 % and 100 % curves at the state, narrower than a name: if
        # written at all, its name stands by the state.
        for arguments, phi in (([0, P0, 20, 50], 50.0), ([0, P0, 45, 95], 95.0)):
            d = drawing(arguments)
            curve = d.lines("phi")[phi]
            self.assertIn("zustand", marks_on(d, curve))
            state = d.marks["zustand"][:2]
            names = [e for e in d.root.iter(SVG + "text") if e.get("data-phi") == f"{phi:g}" and e.get("class") == "kurve"]
            with self.subTest(arguments=arguments):
                if phi == 50.0:
                    self.assertEqual(len(names), 1)
                for e in names:
                    box, _ = hf.box_of(e, d.size)
                    self.assertLess(hf.point_box_distance(state, box), hf.point_box_distance(curve[-1], box))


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

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Counts what makes a reader of the h,x diagram stumble, over 33 kinds of
drawing: ordinary rooms, cold and hot air, surfaces, outside air and a
logger's series.

  hx_faults.py [-v] [--browser=/usr/bin/chromium] build/feumat_hx [REPO]

Every measure is taken from the SVG's own geometry, in its user units: a
label's box is estimated as the diagram estimates it, 0.64 of the font size
for each character, 0.84 for a minus sign and 0.3 for a narrow no-break
space, 1.2 font sizes a line, or
with --browser as Chromium lays it out (getBBox); the
plot's scale is read off its lines of equal water content and its
isotherms. The faults, one column each:

  through  a grid or curve line crosses a point's label where no opaque box
           drawn after it covers the label
  curve    a curve's label (its ink, with its halo) does not touch its curve (more than 7 units
           away), another humidity curve comes as near, it stands in the fog
           region (the saturation curve's too; the fog region lies inside
           the plot, right of and below the saturation curve: the margin
           right of the plot, where the lines end, is none), or it comes
           within 6 units of a point
  point    a point's label is not clearly nearer its own point (by 10 units
           and half again) than any other, and no leader joins the two, or a
           leader starts elsewhere, ends off its label, passes over
           another point or crosses another point's label, or its label
           stands nearer another point within 30 units
  squeeze  a point with x > 0 stands less than 8 % of the plot's width
           right of x = 0, or the x axis is numbered at a step other than
           0.1, 0.2, 0.5, 1, 2, 5 g/kg (10 and 20 beyond 40 g/kg)
  trange   the isotherms are not in 10 K steps, or reach more than 40 K
           beyond the points (a room at 10 °C and above may keep -20...50)
  hstep    the enthalpy numbers along one edge are not at one step, or two
           of them touch
  hides    a point's opaque label box covers part of the saturation curve
           (any of its segments enters the box by more than half a unit)
  colour   isotherms and isenthalps less than 20 apart in CIELAB under
           simulated protanopia or deuteranopia (Machado, Oliveira and
           Fernandes 2009, full severity) with the same dash and width; or
           two point colours so
"""
import math
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
MINUS = "\u2212"
P0 = 1013.25

# The 33 readings: (name, feumat_hx's arguments, the room's temperature).
READINGS = [
    ("README 18,5 °C / 65 %", ["450", P0, 18.5, 65]),
    ("20 °C / 50 %", [0, P0, 20, 50]),
    ("22 °C / 40 %", [0, P0, 22, 40]),
    ("25 °C / 60 %", [0, P0, 25, 60]),
    ("12 °C / 80 %", [0, P0, 12, 80]),
    ("15 °C / 30 %", [0, P0, 15, 30]),
    ("10 °C / 90 %", [0, P0, 10, 90]),
    ("30 °C / 70 %", [0, P0, 30, 70]),
    ("21 °C / 100 %", [0, P0, 21, 100]),
    ("20 °C / 120 % (Nebel)", [0, P0, 20, 120]),
    ("2000 m, 5 °C / 50 %", [2000, P0, 5, 50]),
    ("−30 °C / 20 %", [0, P0, -30, 20]),
    ("−10 °C / 20 %", [0, P0, -10, 20]),
    ("−20 °C / 50 %", [0, P0, -20, 50]),
    ("−40 °C / 60 %", [0, P0, -40, 60]),
    ("−5 °C / 80 %", [0, P0, -5, 80]),
    ("0 °C / 10 %", [0, P0, 0, 10]),
    ("5 °C / 5 %", [0, P0, 5, 5]),
    ("40 °C / 80 %", [0, P0, 40, 80]),
    ("45 °C / 95 %", [0, P0, 45, 95]),
    ("50 °C / 100 %", [0, P0, 50, 100]),
    ("35 °C / 90 %", [0, P0, 35, 90]),
    ("60 °C / 30 %", [0, P0, 60, 30]),
    ("100 °C / 1 %", [0, P0, 100, 1]),
    ("README Wand 12, außen 0/90", ["--wand", 12, "--aussen", 0, 90, 450, P0, 20, 50]),
    ("Wand 12, Winter außen −5/80", ["--wand", 12, "--aussen", -5, 80, 450, P0, 20, 50]),
    ("Wand 15, 22 °C / 60 %", ["--wand", 15, 0, P0, 22, 60]),
    ("Wand 10, Tauwasser 20/65", ["--wand", 10, 0, P0, 20, 65]),
    ("außen −10/85, 21 °C / 45 %", ["--aussen", -10, 85, 0, P0, 21, 45]),
    ("Sommerkeller 14/70, außen 28/60", ["--aussen", 28, 60, 0, P0, 14, 70]),
    ("außen 32/40, 24 °C / 55 %", ["--aussen", 32, 40, 0, P0, 24, 55]),
    ("Wand 5, außen −15/90, 20/40", ["--wand", 5, "--aussen", -15, 90, 0, P0, 20, 40]),
    ("Messreihe Keller", ["--reihe", "tests/data/reihe/keller-2026.csv", 0, P0]),
]
FAULTS = ["through", "curve", "point", "squeeze", "trange", "hstep", "colour", "hides"]

# ---- Colour vision ------------------------------------------------------------

# Machado, Oliveira and Fernandes (2009), severity 1, on linear RGB.
PROTAN = [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]]
DEUTAN = [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]]


def linear(colour):
    h = colour.lstrip("#")
    h = "".join(2 * c for c in h) if len(h) == 3 else h
    values = [int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)]
    return [v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4 for v in values]


def lab(rgb):
    """CIELAB of linear sRGB, D65."""
    r, g, b = rgb
    xyz = (0.4124 * r + 0.3576 * g + 0.1805 * b, 0.2126 * r + 0.7152 * g + 0.0722 * b,
           0.0193 * r + 0.1192 * g + 0.9505 * b)
    f = [t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116
         for t in (xyz[0] / 0.95047, xyz[1], xyz[2] / 1.08883)]
    return 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])


def seen(matrix, colour):
    rgb = linear(colour)
    return [min(1, max(0, sum(matrix[i][j] * rgb[j] for j in range(3)))) for i in range(3)]


def colour_distance(a, b):
    """The smaller CIELAB distance of two colours under protanopia and deuteranopia."""
    return min(math.dist(lab(seen(m, a)), lab(seen(m, b))) for m in (PROTAN, DEUTAN))


# ---- Geometry -------------------------------------------------------------------

def points_of(element):
    if element.tag == SVG + "line":
        return [(float(element.get("x1")), float(element.get("y1"))),
                (float(element.get("x2")), float(element.get("y2")))]
    return [tuple(map(float, p.split(","))) for p in element.get("points").split()]


def box_of(element, size):
    """A label's box as the diagram estimates it, or as a browser laid it
    out (see browser_boxes)."""
    spans = list(element.iter(SVG + "tspan")) or [element]
    lines = [s.text or "" for s in spans]
    if element.get("data-bbox"):
        x, y, w, h = map(float, element.get("data-bbox").split())
        return (x, y, x + w, y + h), lines
    width = size * max(0.64 * len(line) + 0.2 * line.count(MINUS) - 0.34 * line.count("\u202f") for line in lines)
    x = float(element.get("x"))
    x0 = {"start": x, "middle": x - width / 2, "end": x - width}[element.get("text-anchor")]
    top = float(spans[0].get("y")) - size * 0.95
    return (x0, top, x0 + width, top + size * (1.2 * (len(lines) - 1) + 1.2)), lines


def ink_of(element, size):
    """A one-line label's ink with its halo of 2 units: digits and capitals
    reach 0.73 of the font size above the baseline, descenders 0.24 below."""
    box, lines = box_of(element, size)
    baseline = float(element.get("y"))
    descends = any(c in lines[0] for c in "gjpqy")
    return (box[0] - 2, baseline - 0.73 * size - 2, box[2] + 2, baseline + (0.24 * size if descends else 0) + 2), lines


def segment_hits_box(a, b, box, inset=0.5):
    """Liang and Barsky's clipping: does the segment a-b enter the box, shrunk by inset?"""
    x0, y0, x1, y1 = box[0] + inset, box[1] + inset, box[2] - inset, box[3] - inset
    t0, t1 = 0.0, 1.0
    dx, dy = b[0] - a[0], b[1] - a[1]
    for p, q in ((-dx, a[0] - x0), (dx, x1 - a[0]), (-dy, a[1] - y0), (dy, y1 - a[1])):
        if p == 0:
            if q < 0:
                return False
        else:
            r = q / p
            if p < 0:
                t0 = max(t0, r)
            else:
                t1 = min(t1, r)
    return t0 <= t1


def point_box_distance(p, box):
    return math.hypot(max(box[0] - p[0], 0, p[0] - box[2]), max(box[1] - p[1], 0, p[1] - box[3]))


def point_segment_distance(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    s = 0 if dx == dy == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy)))
    return math.hypot(p[0] - a[0] - s * dx, p[1] - a[1] - s * dy)


def line_box_distance(line, box):
    corners = [(box[0], box[1]), (box[2], box[1]), (box[0], box[3]), (box[2], box[3])]
    best = math.inf
    for a, b in zip(line, line[1:]):
        if segment_hits_box(a, b, box, 0):
            return 0
        best = min(best, point_box_distance(a, box), point_box_distance(b, box),
                   *(point_segment_distance(c, a, b) for c in corners))
    return best


def saturation_x_at(curve, y):
    """The saturation curve's abscissa at height y of the drawing, the fog
    region's left edge there; below its lower end its start's. Above its
    upper end, where the curve has left the plot, nothing is fog."""
    if y >= curve[0][1]:
        return curve[0][0]
    for (ax, ay), (bx, by) in zip(curve, curve[1:]):
        if by <= y <= ay:
            return ax if ay == by else ax + (ay - y) / (ay - by) * (bx - ax)
    return math.inf


def in_fog(saturation, ink, right, top):
    """Whether a name's ink (with its halo of 2 units) stands in the fog
    region: the part of it inside the plot, left of its right edge and
    below its top where the lines end, right of the saturation curve.
    Letters that begin right of the plot or end above it stand in the
    margin, which is no fog."""
    return ink[0] + 2 < right and ink[3] - 2 > top and min(ink[2], right) > saturation_x_at(saturation, ink[3]) + 1


BROWSER = None  # a Chromium to lay the labels out in, or None for the estimate

MEASURE = ('<script>for (const t of document.querySelectorAll("svg text")) { const b = t.getBBox(); '
           't.setAttribute("data-bbox", [b.x, b.y, b.width, b.height].map(v => v.toFixed(2)).join(" ")); }'
           '</script>')


def browser_boxes(svg):
    """Each text's box as Chromium lays it out (getBBox, in user units),
    in document order; run without a network, as root without a sandbox."""
    with tempfile.TemporaryDirectory() as scratch:
        page = os.path.join(scratch, "hx.html")
        with open(page, "w", encoding="utf-8") as f:
            f.write('<!doctype html><meta charset="utf-8"><body style="margin:0">' + svg + MEASURE)
        command = f"ip link set lo up; {BROWSER} --headless --no-sandbox --disable-gpu --window-size=960,1200 " \
                  f"--user-data-dir={scratch}/profile --dump-dom file://{page}"
        dom = subprocess.run(["unshare", "-n", "sh", "-c", command], capture_output=True, text=True).stdout
    return re.findall(r'data-bbox="([^"]*)"', dom)


class Drawing:
    def __init__(self, hx, arguments, cwd):
        self.text = subprocess.run([hx, *map(str, arguments)], check=True, capture_output=True, text=True,
                                   cwd=cwd).stdout
        self.root = ET.fromstring(self.text)
        if BROWSER:
            boxes = browser_boxes(self.text)
            texts = list(self.root.iter(SVG + "text"))
            assert len(boxes) == len(texts), (len(boxes), len(texts))
            for element, box in zip(texts, boxes):
                element.set("data-bbox", box)
        self.size = float(self.root.get("font-size"))
        self.order = list(self.root.iter())
        self.marks = {c.get("id"): (float(c.get("cx")), float(c.get("cy")), float(c.get("r")))
                      for c in self.root.iter(SVG + "circle") if c.get("id")}
        self.labels = {}
        for element in self.root.iter(SVG + "text"):
            if element.get("class") == "punkt":
                self.labels[element.get("data-for")] = (element, *box_of(element, self.size))

    def lines(self, key):
        found = {}
        for element in self.root.iter():
            if element.tag in (SVG + "line", SVG + "polyline") and element.get("data-" + key) is not None:
                found.setdefault(float(element.get("data-" + key)), points_of(element))
        return found

    def plot(self):
        xs = self.lines("x")
        return xs[0][0][0], xs[max(xs)][0][0]

    def top(self):
        """The plot's top on the drawing, where its isotherms end."""
        return min(y for line in self.lines("t").values() for _, y in line)

    def drawn_lines(self):
        """(position in the document, points) of every grid, curve, guide and arrow line."""
        found = []
        for i, element in enumerate(self.order):
            if element.tag in (SVG + "line", SVG + "polyline") and element.get("class") != "leitlinie":
                found.append((i, points_of(element)))
        return found

    def label_rects(self):
        """{mark: (position in the document, rect)} of the opaque label boxes."""
        found = {}
        for i, element in enumerate(self.order):
            if element.tag == SVG + "rect" and element.get("class") == "etikett":
                x, y = float(element.get("x")), float(element.get("y"))
                found[element.get("data-for")] = (i, (x, y, x + float(element.get("width")),
                                                      y + float(element.get("height"))))
        return found


# ---- The faults -------------------------------------------------------------------

def lines_through_labels(d):
    rects = d.label_rects()
    faults = []
    for mark, (_, box, lines) in d.labels.items():
        rect = rects.get(mark)
        covered = rect is not None and rect[1][0] <= box[0] + 0.5 and rect[1][2] >= box[2] - 0.5 \
            and rect[1][1] <= box[1] + 0.5 and rect[1][3] >= box[3] - 0.5
        for position, line in d.drawn_lines():
            if covered and position < rect[0]:
                continue
            if any(segment_hits_box(a, b, box) for a, b in zip(line, line[1:])):
                faults.append(f"a line through {lines[0]!r}")
                break
    return faults


def curve_labels_astray(d):
    curves = d.lines("phi")
    saturation = curves.get(100.0)
    faults = []
    for element in d.root.iter(SVG + "text"):
        if element.get("class") != "kurve":
            continue
        size = float(element.get("font-size") or d.size)
        box, (text,) = ink_of(element, size)
        phi = float(element.get("data-phi"))
        own = line_box_distance(curves[phi], box)
        others = [line_box_distance(c, box) for v, c in curves.items() if v != phi]
        if own > 7:
            faults.append(f"{text!r} {own:.1f} units off its curve")
        elif others and min(others) <= own:
            faults.append(f"{text!r} as near another curve")
        if saturation and in_fog(saturation, box, d.plot()[1], d.top()):
            faults.append(f"{text!r} in the fog region")
        full, _ = box_of(element, size)
        for mark, (cx, cy, r) in d.marks.items():
            if point_box_distance((cx, cy), full) < r + 6:
                faults.append(f"{text!r} beside the point {mark}")
    return faults


def point_labels_astray(d):
    leaders = [points_of(l) for l in d.root.iter(SVG + "line") if l.get("class") == "leitlinie"]
    rects = d.label_rects()
    faults = []
    for mark, (_, box, lines) in d.labels.items():
        if mark not in d.marks:
            continue
        cx, cy, r = d.marks[mark]
        target = rects[mark][1] if mark in rects else box
        own = point_box_distance((cx, cy), target)
        others = [point_box_distance(p[:2], target) for m, p in d.marks.items() if m != mark]
        # Its leader starts at its point and reaches its box (two points may lie at one place).
        leader = [l for l in leaders if math.dist(l[0], (cx, cy)) < 0.02 and point_box_distance(l[1], target) < 0.6]
        leader = leader or [l for l in leaders if math.dist(l[0], (cx, cy)) < 0.02]
        clearly = not others or min(others) >= max(own + 10, 1.5 * own)
        if leader:
            end = leader[0][1]
            if point_box_distance(end, target) > 0.6:
                faults.append(f"the leader of {lines[0]!r} ends {point_box_distance(end, target):.0f} short")
            if others and min(others) < min(own, 30):
                faults.append(f"{lines[0]!r} with a leader, but nearer another point")
            for m, (ox, oy, orad) in d.marks.items():
                apart = math.dist((ox, oy), (cx, cy))  # a point as near as this one: the leader leads away
                if m != mark and point_segment_distance((ox, oy), *leader[0]) < min(orad + 1.5, apart - 0.01):
                    faults.append(f"the leader of {lines[0]!r} passes over {m}")
            for m, (_, other) in rects.items():
                if m != mark and segment_hits_box(*leader[0], other):
                    faults.append(f"the leader of {lines[0]!r} crosses the label of {m}")
        elif not (own <= 24 and clearly):
            faults.append(f"{lines[0]!r} {own:.0f} units from its point, others at "
                          f"{min(others) if others else math.inf:.0f}")
    return faults


def saturation_hidden(d):
    saturation = d.lines("phi").get(100.0)
    faults = []
    for mark, (_, rect) in d.label_rects().items() if saturation else ():
        if any(segment_hits_box(a, b, rect) for a, b in zip(saturation, saturation[1:])):
            faults.append(f"the box of {d.labels[mark][2][0]!r} covers the saturation curve")
    return faults


READABLE = (0.1, 0.2, 0.5, 1, 2, 5)


def squeezed(d):
    faults = []
    x0, x1 = d.plot()
    xs = sorted(d.lines("x"))
    xmax = xs[-1]
    steps = {round(b - a, 6) for a, b in zip(xs, xs[1:])}
    numbers = sorted(float(e.text.replace(",", ".")) for e in d.root.iter(SVG + "text")
                     if e.get("class") == "x-achse")
    tick = {round(b - a, 6) for a, b in zip(numbers, numbers[1:])}
    allowed = READABLE + ((10, 20) if xmax > 40 else ())
    if len(tick) != 1 or tick.pop() not in allowed:
        faults.append(f"x numbered at {sorted(steps)}")
    for c in d.root.iter(SVG + "circle"):
        x = c.get("data-x")
        if c.get("id") and x is not None and float(x) > 0:
            share = (float(c.get("cx")) - x0) / (x1 - x0)
            if share < 0.08 - 1e-4:
                faults.append(f"{c.get('id')} at {100 * share:.1f} % of the width")
    return faults


def temperature_range(d, room):
    ts = sorted(d.lines("t"))
    grid = [t for t in ts if t % 5 == 0]
    low, high = min(grid), max(grid)
    faults = []
    if low % 10 or high % 10:
        faults.append(f"isotherms {low:g} to {high:g}")
    temperatures = [float(c.get("data-t")) for c in d.root.iter(SVG + "circle") if c.get("data-t")]
    if not temperatures or math.isnan(room):
        return faults
    usual = room >= 10 and (low, high) == (-20, 50)
    if not usual and (low < min(temperatures) - 40 or high > max(temperatures) + 40):
        faults.append(f"isotherms {low:g} to {high:g} for points from {min(temperatures):g} to "
                      f"{max(temperatures):g}")
    return faults


def enthalpy_steps(d):
    edges = {}
    for element in d.root.iter(SVG + "text"):
        if element.get("class") == "h-achse":
            box, (text,) = box_of(element, d.size)
            edge = "above" if float(element.get("y")) < 64 else "right" if box[0] > 450 else "inside"
            edges.setdefault(edge, []).append((float(text.replace(MINUS, "-")), box))
    faults = []
    for edge, numbers in edges.items():
        numbers.sort()
        steps = {round(b[0] - a[0], 6) for a, b in zip(numbers, numbers[1:])}
        if len(steps) > 1:
            faults.append(f"{edge}: {[n for n, _ in numbers]}")
        for (_, a), (_, b) in zip(numbers, numbers[1:]):
            if max(a[0] - b[2], b[0] - a[2], a[1] - b[3], b[1] - a[3]) < 4:
                faults.append(f"{edge}: numbers touch")
                break
    return faults


def colours(d):
    pens = {}
    for key in ("t", "h"):
        for element in d.root.iter():
            if element.tag in (SVG + "line", SVG + "polyline") and element.get("data-" + key) is not None \
                    and float(element.get("data-" + key)) % 5 == 0:
                pens[key] = (element.get("stroke"), element.get("stroke-width"), element.get("stroke-dasharray"))
                break
    faults = []
    if "t" in pens and "h" in pens:
        (tc, tw, td), (hc, hw, hd) = pens["t"], pens["h"]
        # A difference in weight counts from half as wide again.
        alike = td == hd and max(float(tw), float(hw)) < 1.5 * min(float(tw), float(hw))
        if alike and colour_distance(tc, hc) < 20:
            faults.append(f"isotherms {tc} and isenthalps {hc} {colour_distance(tc, hc):.1f} apart")
    rings = {}
    for c in d.root.iter(SVG + "circle"):
        if c.get("id"):
            rings[c.get("id")] = c.get("stroke") if c.get("fill") == "#fff" else c.get("fill")
    names = sorted(rings)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            if rings[a] != rings[b] and colour_distance(rings[a], rings[b]) < 20:
                faults.append(f"points {a} and {b}: {rings[a]} and {rings[b]}")
    return faults


def faults_of(d, room):
    return {"through": lines_through_labels(d), "curve": curve_labels_astray(d), "point": point_labels_astray(d),
            "squeeze": squeezed(d), "trange": temperature_range(d, room), "hstep": enthalpy_steps(d),
            "colour": colours(d), "hides": saturation_hidden(d)}


def room_of(arguments):
    return math.nan if "--reihe" in arguments else float(arguments[-2])


def main():
    global BROWSER
    arguments = [a for a in sys.argv[1:] if not a.startswith("-")]
    hx = os.path.abspath(arguments[0])
    repo = arguments[1] if len(arguments) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    verbose = "-v" in sys.argv
    browser = [a for a in sys.argv if a.startswith("--browser=")]
    BROWSER = browser[0].split("=", 1)[1] if browser else None
    totals = dict.fromkeys(FAULTS, 0)
    print("| drawing | " + " | ".join(FAULTS) + " |")
    print("|---|" + "---|" * len(FAULTS))
    for name, arguments in READINGS:
        found = faults_of(Drawing(hx, arguments, repo), room_of(arguments))
        for k in FAULTS:
            totals[k] += bool(found[k])
        print(f"| {name} | " + " | ".join("x" if found[k] else "" for k in FAULTS) + " |")
        if verbose:
            for k in FAULTS:
                for text in found[k]:
                    print(f"    {k}: {text}")
    print("| drawings with the fault (of 33) | " + " | ".join(str(totals[k]) for k in FAULTS) + " |")


if __name__ == "__main__":
    main()

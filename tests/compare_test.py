#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The comparisons of the room's air with a cold surface and with the
outside air: feumat_hx's section (--vergleich) and its h,x diagram.

  compare_test.py build/feumat_hx build/feumat

Truth comes from outside the code under test:
- the model of hx_test.py: Magnus' saturation pressure E(t) and its
  inverse, the water content x = 622 e / (p - e), Mollier's ordinate;
- the surface humidity 100 e / E(theta), with the thresholds of German
  building physics' minimum thermal insulation: mould from 80 %,
  condensation from 100 %;
- airing by the water contents, with a margin of 0.5 g/kg either way;
- the real program's report for the outside air typed as a reading: its
  Taupunkt and its water per cubic metre, compared as text.
Tolerances: SIX (relative) for what the model computes in double against
the engine's float chain; ON (units) for positions on the drawing.
"""
import html.parser
import math
import re
import subprocess
import sys
import tempfile
import unittest

import hx_test as hx
from hx_test import MINUS, NB, ON, P0, SIX, SVG, Drawing, distance_to_polyline, fixed, ordinate, p_sat, water


# ---- The model ---------------------------------------------------------------

def vapour(t, phi):
    return phi / 100 * p_sat(t)


def surface_phi(e, theta):
    return 100 * e / p_sat(theta)


def shown(phi):
    """The surface humidity as shown: one decimal, rounded down."""
    return fixed(math.floor(phi * 10) / 10, 1)


def wall_verdict(phi):
    return "kein-risiko" if phi < 80 else "schimmel" if phi < 100 else "tauwasser"


def boundary(e):
    """The surface temperature at which the room's air reaches 80 %."""
    return hx.dew_of(e / 0.8)


def lowest_safe(e):
    """The smallest whole hundredth of a degree above the 80 % boundary."""
    return math.floor(boundary(e) * 100 + 1) / 100


def airing_verdict(x_out, x_room):
    return "trocknet" if x_out < x_room - 0.5 else "befeuchtet" if x_out > x_room + 0.5 else "kaum"


def outside_for(x, t, p=P0):
    """The outside air's humidity (%) at t for water content x."""
    return 100 * (x * p / (622 + x)) / p_sat(t)


# ---- The program ---------------------------------------------------------------

class Section(html.parser.HTMLParser):
    """The section's values {data-groesse: data-wert}, verdicts {id:
    data-urteil or None} and its text."""

    def __init__(self, markup):
        super().__init__()
        self.values, self.verdicts, self.text = {}, {}, []
        self.feed(markup)

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "data-groesse" in a:
            self.values[a["data-groesse"]] = a["data-wert"]
        if a.get("id"):
            self.verdicts[a["id"]] = a.get("data-urteil")

    def handle_data(self, data):
        self.text.append(data)


def options(wall=None, outside=None):
    args = []
    if wall is not None:
        args += ["--wand", f"{wall:.4f}" if isinstance(wall, float) else str(wall)]
    if outside is not None:
        args += ["--aussen", *(f"{v:.4f}" if isinstance(v, float) else str(v) for v in outside)]
    return args


def section(room, wall=None, outside=None):
    out = subprocess.run([hx.HX, "--vergleich", *options(wall, outside), "0", str(P0), *map(str, room)],
                         check=True, capture_output=True, text=True).stdout
    return Section(out)


def console(reading):
    """The console's report for (t, phi) at sea level: its dew point and
    water per cubic metre, as texts."""
    with tempfile.TemporaryDirectory() as scratch:
        r = subprocess.run([hx.FEUMAT], input=f"0 {P0} {reading[0]} {reading[1]}\n", capture_output=True,
                           text=True, check=True, cwd=scratch).stdout
    return {"dew": re.search(r"\n\nTaupunkt : (\S+)", r).group(1),
            "gm3": re.search(r"spezifische Feuchte : (\S+) Gramm Wasser / Kubikmeter", r).group(1)}


# ---- The cases ---------------------------------------------------------------------

ROOM = (20, 50)
E_ROOM = vapour(*ROOM)
DEW_ROOM = hx.dew_of(E_ROOM)
X_ROOM = water(E_ROOM, P0)

# (what, room (t, %), surface °C, outside (t, %), surface verdict, airing verdict, warning)
CASES = [
    ("0.3 K above the 80 % boundary", ROOM, boundary(E_ROOM) + 0.3, None, "kein-risiko", None, False),
    ("0.3 K below the 80 % boundary", ROOM, boundary(E_ROOM) - 0.3, None, "schimmel", None, False),
    ("a cold corner of 10 °C", ROOM, 10, None, "schimmel", None, False),
    ("a window at the dew point", ROOM, math.floor(DEW_ROOM * 100) / 100, None, "tauwasser", None, False),
    ("a window 5 K below the dew point", ROOM, DEW_ROOM - 5, None, "tauwasser", None, False),
    ("a window just above the dew point", ROOM, DEW_ROOM + 0.05, None, "schimmel", None, False),
    ("a floor heated above the room", ROOM, 25, None, "kein-risiko", None, False),
    # Saturated air at its own temperature: 100 % to the bit, condensation.
    ("a surface at exactly 100 %", (20, 100), 20, None, "tauwasser", None, False),
    ("winter airing", (20, 60), None, (0, 90), None, "trocknet", False),
    ("the summer cellar", (14, 70), None, (28, 60), None, "befeuchtet", True),
    ("a mild day, 0.11 g/kg more", ROOM, None, (15, 70), None, "kaum", False),
    ("0.49 g/kg more", ROOM, None, (15, outside_for(X_ROOM + 0.49, 15)), None, "kaum", False),
    ("0.51 g/kg more", ROOM, None, (15, outside_for(X_ROOM + 0.51, 15)), None, "befeuchtet", False),
    ("0.49 g/kg less", ROOM, None, (15, outside_for(X_ROOM - 0.49, 15)), None, "kaum", False),
    ("0.51 g/kg less", ROOM, None, (15, outside_for(X_ROOM - 0.51, 15)), None, "trocknet", False),
    ("outside air that condenses on the corner only", ROOM, 10, (15, 90), "schimmel", "befeuchtet", True),
    ("outside air as warm as the room, dew point below it", ROOM, 19.9, (20, 95), "kein-risiko", "befeuchtet", False),
]


class Verdicts(unittest.TestCase):
    def test_the_cases(self):
        for what, room, wall, outside, wall_key, airing_key, warning in CASES:
            with self.subTest(what):
                s = section(room, wall, outside)
                e = vapour(*room)
                x_room = water(e, P0)
                if wall is not None:
                    phi = surface_phi(e, float(f"{wall:.4f}"))
                    self.assertEqual(wall_verdict(phi), wall_key)  # the table against the rule
                    self.assertEqual(s.verdicts["urteil-wand"], wall_key)
                    self.assertAlmostEqual(float(s.values["phi-wand"]) / phi, 1, delta=SIX)
                    self.assertEqual(float(s.values["t-wand-min"]), lowest_safe(e))
                if outside is not None:
                    out_t, out_phi = float(f"{outside[0]:.4f}"), float(f"{outside[1]:.4f}")
                    e_out = vapour(out_t, out_phi)
                    x_out = water(e_out, P0)
                    self.assertEqual(airing_verdict(x_out, x_room), airing_key)
                    self.assertEqual(s.verdicts["urteil-lueften"], airing_key)
                    for key, value in (("x-raum", x_room), ("x-aussen", x_out),
                                       ("phi-aussen-raum", 100 * e_out / p_sat(room[0]))):
                        self.assertAlmostEqual(float(s.values[key]) / value, 1, delta=SIX, msg=key)
                    reported = console((f"{outside[0]:.4f}", f"{outside[1]:.4f}"))
                    self.assertEqual(s.values["taupunkt-aussen"], reported["dew"])
                    self.assertEqual(s.values["g-m3-aussen"], reported["gm3"])
                    self.assertEqual(s.values["g-m3-raum"], console(room)["gm3"])
                self.assertEqual(s.verdicts.get("warnung-tauwasser"), "tauwasser" if warning else None)
                self.assertEqual("urteil-wand" in s.verdicts, wall is not None)
                self.assertEqual("urteil-lueften" in s.verdicts, outside is not None)

    def test_winter_airing_reaches_about_23_5_percent(self):
        s = section((20, 60), outside=(0, 90))
        self.assertAlmostEqual(float(s.values["phi-aussen-raum"]), 23.5, delta=0.05)
        self.assertIn("Lüften trocknet den Raum.", "".join(s.text))

    def test_the_lowest_safe_temperature_and_the_verdict_agree(self):
        # Typed as shown, the lowest safe temperature has no risk, a
        # hundredth less has; for rooms from dry to foggy.
        for room in ((20, 50), (20, 60), (22, 45.5), (12, 85), (-5, 90), (30, 99)):
            with self.subTest(room=room):
                t_min = section(room, wall=0).values["t-wand-min"]
                self.assertEqual(float(t_min), lowest_safe(vapour(*room)))
                self.assertEqual(section(room, wall=t_min).verdicts["urteil-wand"], "kein-risiko")
                below = f"{float(t_min) - 0.01:.2f}"
                self.assertEqual(section(room, wall=below).verdicts["urteil-wand"], "schimmel")

    def test_the_shown_humidity_never_crosses_a_threshold(self):
        # At the lowest safe temperature the humidity is just below 80 %;
        # rounded it would read 80,0 %.
        s = section(ROOM, wall=section(ROOM, wall=0).values["t-wand-min"])
        shown = re.search(r"relative Feuchte von ([\d,]+)\xa0%", "".join(s.text)).group(1)
        self.assertEqual(shown, "79,9")  # rounded down

    def test_not_finite_values_shown_without_a_verdict(self):
        # Around -237.3 °C Magnus' denominator passes zero: the saturation
        # pressure is 0 on one side (the humidity inf), and the outside
        # air's chain gives -nan.
        s = section(ROOM, wall="-237.29", outside=("-237.3", 50))
        self.assertEqual(s.values["phi-wand"], "inf")
        self.assertIsNone(s.verdicts["urteil-wand"])
        for key in ("x-aussen", "taupunkt-aussen", "phi-aussen-raum"):
            self.assertEqual(s.values[key], "-nan", key)
        self.assertIsNone(s.verdicts["urteil-lueften"])
        self.assertNotIn("warnung-tauwasser", s.verdicts)
        text = "".join(s.text)
        self.assertIn("Kein Urteil, weil die relative Feuchte an der Oberfläche keine endliche Zahl ist.", text)
        self.assertIn("Kein Urteil zum Lüften, weil ein Wassergehalt keine endliche Zahl ist.", text)

    def test_the_lowest_safe_temperature_as_text_with_two_decimals(self):
        for room in (ROOM, (-5, 90)):
            with self.subTest(room=room):
                text = "".join(section(room, wall=10).text)
                self.assertIn(f"Ohne Schimmelgefahr (unter 80{NB}%) bleibt eine Oberfläche ab "
                              f"{fixed(lowest_safe(vapour(*room)), 2)}{NB}°C.", text)

    def test_dry_room_air_has_its_own_sentence(self):
        # No vapour: 0 % at every surface, and no lowest temperature to give.
        s = section((20, 0), wall=10)
        self.assertEqual(s.verdicts["urteil-wand"], "kein-risiko")
        self.assertNotIn("t-wand-min", s.values)
        self.assertIn("Luft ohne Wasserdampf bringt keiner Oberfläche Schimmelgefahr.", s.text)  # a paragraph

    def test_warmed_or_cooled_with_less_or_more_water(self):
        # The outside air moved to the room's temperature, and which way its
        # water content differs; the two directions apart from each other.
        for room, outside, moved, way in (
                ((20, 60), (0, 90), f"Auf die Raumtemperatur von 20,0{NB}°C erwärmt", "weniger"),
                ((20, 30), (15, 90), f"Auf die Raumtemperatur von 20,0{NB}°C erwärmt", "mehr"),
                ((14, 70), (28, 60), f"Auf die Raumtemperatur von 14,0{NB}°C abgekühlt", "mehr"),
                ((20, 80), (25, 30), f"Auf die Raumtemperatur von 20,0{NB}°C abgekühlt", "weniger"),
                ((20, 50), (20, 95), f"Bei der Raumtemperatur von 20,0{NB}°C", "mehr")):
            with self.subTest(room=room, outside=outside):
                text = "".join(section(room, outside=outside).text)
                self.assertIn(f"{moved}, hätte sie eine relative Feuchte von", text)
                more = water(vapour(*outside), P0) - water(vapour(*room), P0)
                self.assertIn(f"Die Außenluft enthält {fixed(abs(more), 2)}{NB}g Wasser je kg trockener Luft {way} als "
                              "die Raumluft.", text)

    def test_nothing_to_compare_writes_nothing(self):
        self.assertEqual("".join(section(ROOM).text), "")


# ---- The diagram ---------------------------------------------------------------------

class Items(html.parser.HTMLParser):
    """The answer's lines {data-urteil: text}, the text of all of it, and
    the texts of the elements hidden from screen readers."""

    def __init__(self, markup):
        super().__init__()
        self.items, self.text, self.hidden = {}, [], []
        self.key, self.in_hidden = None, False
        self.feed(markup)

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "li":
            self.key = a.get("data-urteil")
            self.items[self.key] = ""
        self.in_hidden = a.get("aria-hidden") == "true"

    def handle_endtag(self, tag):
        self.in_hidden = False

    def handle_data(self, data):
        self.text.append(data)
        if self.in_hidden:
            self.hidden.append(data)
        elif self.key in self.items:
            self.items[self.key] += data


def answer(room, wall=None, outside=None):
    out = subprocess.run([hx.HX, "--antwort", *options(wall, outside), "0", str(P0), *map(str, room)],
                         check=True, capture_output=True, text=True).stdout
    return Items(out)


# The words each verdict must say, whatever its symbol and colour.
WORDS = {"kein-risiko": "kein Risiko", "schimmel": "Schimmelgefahr", "tauwasser": "Tauwasser an der Oberfläche",
         "trocknet": "Lüften trocknet", "befeuchtet": "Lüften befeuchtet", "kaum": "Lüften ändert kaum etwas",
         "tauwasser-lueften": "Tauwasser beim Lüften", "nebel": "Nebel"}
# A number, a breakable space and a unit.
BROKEN = re.compile(r"\d (°C|%|g/kg|g |hPa|kJ/kg)")


class Answer(unittest.TestCase):
    def test_each_verdict_of_the_cases_in_words(self):
        # The answer's verdicts are the section's, from the model's table
        # of cases; each says its words, its symbol hidden from screen
        # readers.
        for what, room, wall, outside, wall_key, airing_key, warning in CASES:
            with self.subTest(what):
                a = answer(room, wall, outside)
                want = {k for k in (wall_key, airing_key, "tauwasser-lueften" if warning else None) if k}
                self.assertEqual(set(a.items), want)
                for key, text in a.items.items():
                    self.assertIn(WORDS[key], text)
                self.assertEqual(len(a.hidden), len(want))  # one symbol a verdict

    def test_the_air_at_the_end_of_its_treatment(self):
        # Heating keeps the water content: at 22 °C the outside air of
        # -5 °C and 80 % holds the same x, at e / E(22 °C). A refused
        # step (cooling to a warmer temperature) ends the chain before it.
        x, phi = water(vapour(-5, 80), P0), 100 * vapour(-5, 80) / p_sat(22)
        for steps, end in ((["--erwaermen", "22"], "Nach Schritt 1"),
                           (["--erwaermen", "22", "--kuehlen", "30"], "Nach Schritt 1"),
                           (["--kuehlen", "30"], "Luftbehandlung")):
            with self.subTest(steps=steps):
                out = subprocess.run([hx.HX, "--antwort", *steps, "0", str(P0), "-5", "80"],
                                     check=True, capture_output=True, text=True).stdout
                a = Items(out)
                self.assertIn("prozess", a.items)
                self.assertIn(end, a.items["prozess"])
                if end == "Luftbehandlung":
                    self.assertIn("Schritt 1 ist nicht möglich", a.items["prozess"])
                    continue
                self.assertIn(f"22,0{NB}°C, relative Feuchte {fixed(phi, 1)}{NB}%, Wassergehalt "
                              f"{fixed(x, 2)}{NB}g/kg", a.items["prozess"])
                self.assertEqual("Schritt 2 ist nicht möglich" in a.items["prozess"], len(steps) > 2)
        self.assertNotIn("prozess", answer((20, 50)).items)  # no treatment, no line

    def test_the_state_and_its_dew_point(self):
        a = "".join(answer((20, 50)).text)
        self.assertIn(f"Raumluft 20,0{NB}°C, relative Feuchte 50,0{NB}%, Wassergehalt "
                      f"{fixed(X_ROOM, 2)}{NB}g/kg, Taupunkt {fixed(float(console(ROOM)['dew']), 1)}{NB}°C.", a)
        self.assertIn("Oberflächentemperatur oder der Außenluft", a)  # no comparison, no verdict

    def test_at_or_above_100_percent_the_water_that_falls_out(self):
        # A cold wall of 5 °C below a room at 20 °C and 50 %; a summer
        # cellar's air at 14 °C and 70 % and warm outside air brought in.
        for room, wall, outside, key in (((20, 50), 5, None, "phi-wand"), ((14, 70), None, (28, 60), "phi-aussen-raum")):
            with self.subTest(room=room):
                s = section(room, wall, outside)
                e = vapour(*room) if wall is not None else vapour(*outside)
                t = wall if wall is not None else room[0]
                self.assertGreater(float(s.values[key]), 100)  # the ratio itself kept for scripts
                fallen = water(e, P0) - water(p_sat(t), P0)
                text = "".join(s.text) + "".join(answer(room, wall, outside).text)
                self.assertIn(f"100{NB}% – Tauwasser fällt aus, {fixed(fallen, 2)}{NB}g/kg", text)
                self.assertFalse(re.findall(r"(?<![\d,])(1\d\d|[2-9]\d\d),\d\s%", text))
                labels = [line for _, lines, _ in drawing(room, wall, outside).texts() for line in lines]
                self.assertIn(f"φ = 100{NB}% – Tauwasser fällt aus", labels)
                self.assertIn(f"{fixed(fallen, 2)}{NB}g/kg Wasser", labels)

    def test_readings_no_air_can_have_are_named_and_never_nan(self):
        # A negative humidity gives a negative vapour pressure; 9000 m a
        # negative pressure in the report; 1000 °C and -60 °C lie beyond
        # the formulas' -50...100 °C. Dry air has no dew point (ln 0).
        for room, alt, beyond in (((20, 50), 0, False), ((20, -5), 0, True), ((20, 50), 9000, True),
                                  ((1000, 50), 0, True), ((-60, 50), 0, True), ((0, 0), 0, False)):
            with self.subTest(room=room, alt=alt):
                out = subprocess.run([hx.HX, "--antwort", str(alt), str(P0), *map(str, room)],
                                     check=True, capture_output=True, text=True).stdout
                a = Items(out)
                self.assertEqual("grenzen" in a.items, beyond)
                self.assertNotIn("nan", out)
                self.assertEqual("kein Taupunkt (trockene Luft)" in out, room[1] == 0)

    def test_fog_named(self):
        a = answer((20, 120))
        self.assertIn("nebel", a.items)
        self.assertIn("über der Lufttemperatur", a.items["nebel"])
        self.assertGreater(float(console((20, 120))["dew"]), 20)  # the report's dew point, as the words say
        self.assertNotIn("nebel", answer((20, 100)).items)

    def test_no_breakable_space_between_a_number_and_its_unit(self):
        for room, wall, outside in (((20, 50), 12, (0, 90)), ((14, 70), 10, (28, 60)), ((20, 50), 5, (20, 95)),
                                    ((20, 120), None, None)):
            with self.subTest(room=room):
                for text in ("".join(section(room, wall, outside).text), "".join(answer(room, wall, outside).text),
                             *[line for _, lines, _ in drawing(room, wall, outside).texts() for line in lines]):
                    self.assertFalse(BROKEN.findall(text), text)


def drawing(room, wall=None, outside=None):
    return Drawing(0, P0, *room, options=options(wall, outside))


def circle_data(d, name):
    c = d.find("circle", id=name)
    return None if c is None else (float(c.get("data-t")), float(c.get("data-x")))


class Points(unittest.TestCase):
    READINGS = [((20, 60), 12.5, (0, 90)), ((14, 70), 10, (28, 60)), ((20, 50), 12, (-5, 85)),
                ((22, 55), 8, (31, 40)), ((20, 50), 3, (15, 97))]

    def test_each_point_on_its_isotherm_and_its_line(self):
        for room, wall, outside in self.READINGS:
            with self.subTest(room=room, wall=wall, outside=outside):
                d = drawing(room, wall, outside)
                isotherms, curves = d.lines("t"), d.lines("phi")
                e, e_out = vapour(*room), vapour(*outside)
                x, x_out = water(e, P0), water(e_out, P0)
                expect = {"wand": (wall, x), "aussen": (outside[0], x_out), "aussen-raum": (room[0], x_out)}
                for name, (t, xx) in expect.items():
                    dt, dx = circle_data(d, name)
                    self.assertEqual(dt, t, name)
                    self.assertAlmostEqual(dx / xx, 1, delta=SIX, msg=name)
                    self.assertLess(distance_to_polyline(d.centre(name), isotherms[t]), ON, name)
                # The surface straight below (or above) the state; the outside
                # air's dew point and its state at room temperature straight
                # below or above it, on their curves.
                self.assertAlmostEqual(d.centre("wand")[0], d.centre("zustand")[0], delta=ON)
                for name in ("aussen-taupunkt", "aussen-raum"):
                    self.assertAlmostEqual(d.centre(name)[0], d.centre("aussen")[0], delta=ON)
                self.assertLess(distance_to_polyline(d.centre("aussen-taupunkt"), curves[100]), ON)
                self.assertLess(distance_to_polyline(d.centre("aussen"), curves[outside[1]]), ON)
                # The arrow from the outside air towards its state at room temperature.
                head = [e for e in d.root.iter(SVG + "polygon") if e.get("class") == "pfeil"]
                self.assertEqual(len(head), 1)
                tip = tuple(map(float, head[0].get("points").split()[0].split(",")))
                self.assertAlmostEqual(tip[0], d.centre("aussen")[0], delta=ON)
                start, end = d.centre("aussen")[1], d.centre("aussen-raum")[1]
                self.assertLess(abs(tip[1] - end), abs(start - end))

    def test_the_surface_in_fog_on_its_fog_isotherm(self):
        # A window below the dew point: the room's air at the window's
        # temperature is fog, with the saturation content as vapour.
        d = drawing(ROOM, 0)
        xs = water(p_sat(0), P0)
        cx, cy = d.unscale(d.centre("wand"))
        self.assertAlmostEqual(cx, X_ROOM, delta=0.01)
        self.assertAlmostEqual(cy, hx.fog_ordinate(X_ROOM, xs, 0), delta=0.02)

    def test_labels_give_temperature_and_humidity(self):
        d = drawing((20, 60), 12.5, (0, 90))
        e, e_out = vapour(20, 60), vapour(0, 90)
        self.assertEqual(d.label_of("wand")[0], [f"Oberfläche 12,5{NB}°C", f"φ = {shown(surface_phi(e, 12.5))}{NB}%"])
        self.assertEqual(d.label_of("aussen")[0], [f"Außenluft 0,0{NB}°C", f"x = {fixed(water(e_out, P0), 2)}{NB}g/kg"])
        self.assertEqual(d.label_of("aussen-raum")[0],
                         [f"Außenluft bei 20,0{NB}°C", f"φ = {fixed(100 * e_out / p_sat(20), 1)}{NB}%"])
        self.assertEqual(d.label_of("aussen-taupunkt")[0],
                         ["Taupunkt außen", f"{fixed(float(console((0, 90))['dew']), 1)}{NB}°C"])

    def test_inside_and_labelled_up_to_the_limits(self):
        limits = [((20, 50), 50, (100, 1)),    # hot outside air, up to 100 °C
                  ((20, 50), 19, (-50, 100)),  # the coldest outside air
                  ((20, 50), 12, (50, 100)),   # outside air of 86 g/kg
                  ((52, 100), 30, (0, 50)),    # a room of 96 g/kg: the surface in fog far below
                  ((-40, 60), -45, (-45, 80))]  # a cold store
        for room, wall, outside in self.READINGS + limits:
            with self.subTest(room=room, wall=wall, outside=outside):
                d = drawing(room, wall, outside)
                hx.check_inside(self, d)
                hx.check_labels(self, d)

    def test_the_range_grows_to_hold_every_point(self):
        for room, wall, outside, extent in (
                (ROOM, None, (-35, 80), (8, -40, 50)),    # cold outside air: x short of 30 g/kg
                (ROOM, None, (45, 90), (60, -20, 50)),    # x = 58 g/kg
                (ROOM, 63, None, (30, -20, 70)),          # a hot surface
                (ROOM, None, (100, 1), (30, -20, 100)),   # 100 °C: saturation beyond p, no fog
                (ROOM, -28, None, (30, -50, 50)),         # in room air: fog, far below -28 °C
                ((20, 60), None, (63, 20), (30, -20, 70))):  # hot dry air
            with self.subTest(outside=outside, wall=wall):
                self.assertEqual(drawing(room, wall, outside).extent(), extent)

    def test_a_point_beyond_the_limits_left_out_with_its_cause(self):
        d = drawing(ROOM, -60, ("-237.3", 50))
        for name in ("wand", "aussen", "aussen-taupunkt", "aussen-raum"):
            self.assertIsNone(d.find("circle", id=name), name)
        self.assertEqual(d.extent(), (30, -20, 50))
        desc = d.find("desc").text
        self.assertIn(f"Oberfläche {MINUS}60,0{NB}°C: nicht eingezeichnet, weil es außerhalb des Diagramms liegt: "
                      f"die Temperatur von {MINUS}60,0{NB}°C liegt unter {MINUS}50{NB}°C", desc)
        self.assertIn(f"nicht eingezeichnet, weil die Temperatur (-nan{NB}°C) keine endliche Zahl ist"
                      if "Temperatur (-nan" in desc else f"nicht eingezeichnet, weil der Wassergehalt (-nan{NB}g/kg) "
                      "keine endliche Zahl ist", desc)
        for element in d.root.iter():
            for key, value in element.attrib.items():
                if key in ("x", "y", "x1", "y1", "x2", "y2", "cx", "cy"):
                    self.assertTrue(math.isfinite(float(value)), (element.tag, key, value))

    def test_title_and_description_in_words(self):
        d = drawing((20, 60), 12.5, (0, 90))
        self.assertEqual(d.find("title").text, f"h,x-Diagramm für p = 1013,2{NB}hPa: Raumluft, Oberfläche und Außenluft")
        desc = d.find("desc").text
        for words in (f"Oberfläche 12,5{NB}°C", "Schimmelgefahr", f"Außenluft 0,0{NB}°C und 90{NB}%",
                      "Lüften trocknet den Raum.", "der Pfeil führt senkrecht dorthin"):
            self.assertIn(words, desc)
        self.assertEqual(drawing((20, 60), outside=(0, 90)).find("title").text,
                         f"h,x-Diagramm für p = 1013,2{NB}hPa: Raumluft und Außenluft")


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=1).result
    print(f"comparisons: {result.testsRun} tests, {len(result.failures) + len(result.errors)} failed")
    sys.exit(0 if result.wasSuccessful() else 1)

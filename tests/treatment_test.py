#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Air treatment on the h,x diagram: feumat_hx's chain of steps, its
section (--prozess) and its points on the diagram.

  treatment_test.py build/feumat_hx build/feumat

Truth comes from textbook relations, worked here in double: Magnus'
saturation pressure of hx_test.py, x = 622 e / (p - e), Mollier's
h = 1.006 t + x (2501 + 1.86 t) / 1000 and the fog isotherm; mixing by
the dry-air mass flows V (p - e) / (R_L T) with R_L = 287.05 J/(kg K);
steam at 100 °C brings 2501 + 1.86 * 100 kJ/kg, spray water at 10 °C
4.19 * 10 kJ/kg; power m_L dh / 3600 kW, water m_L dx / 1000 kg/h.
Tolerance: the program's vapour pressures come from the engine's float
chain and its numbers are printed with six digits (%g), so values are
compared relatively to SIX, temperatures found by bisection to 1e-4 K.
"""
import html.parser
import math
import re
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET

import hx_test as hx
from hx_test import NB, P0, SIX, SVG, enthalpy, fog_enthalpy, p_sat, water

R_L = 287.05
STEAM = 2501 + 1.86 * 100
WATER = 4.19 * 10
T_ON = 1e-4  # K


# ---- The model ---------------------------------------------------------------

def air(t, phi, p=P0):
    e = phi / 100 * p_sat(t)
    x = water(e, p)
    return {"t": t, "x": x, "h": enthalpy(x, t), "phi": phi, "e": e}


def dry_mass(v, e, t, p=P0):
    return v * 100 * (p - e) / (R_L * (t + 273.15))


def bisect(f, low, high):
    for _ in range(200):
        mid = (low + high) / 2
        if f(mid) < 0:
            low = mid
        else:
            high = mid
    return high


def humidify(a, phi, h_add, p=P0):
    """The air leaving a humidifier at relative humidity phi."""
    def excess(t):
        x = water(phi / 100 * p_sat(t), p)
        return enthalpy(x, t) - a["h"] - (x - a["x"]) * h_add / 1000
    t = bisect(excess, a["t"] - 80, a["t"] + 10)
    return air(t, phi, p)


def mix(a, b, share, p=P0):
    """Dry-air-mass means; oversaturated on the fog isotherm."""
    m1 = dry_mass(100 - share, a["e"], a["t"], p)
    m2 = dry_mass(share, b["e"], b["t"], p)
    x = (m1 * a["x"] + m2 * b["x"]) / (m1 + m2)
    h = (m1 * a["h"] + m2 * b["h"]) / (m1 + m2)
    t = (h - 2.501 * x) / (1.006 + 0.00186 * x)
    liquid = 0
    if x > water(p_sat(t), p):
        t = bisect(lambda t: fog_enthalpy(x, water(p_sat(t), p), t) - h, t, t + 40)
        liquid = x - water(p_sat(t), p)
    return {"t": t, "x": x, "h": h, "liquid": liquid, "ratio": m2 / m1}


# ---- The program -------------------------------------------------------------

class Cells(html.parser.HTMLParser):
    """Each row's cells by data-groesse; the paragraphs by data-schritt."""

    def __init__(self):
        super().__init__()
        self.rows, self.paragraphs, self.refused = [], {}, {}
        self._p = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "tr" and "data-schritt" in a or tag == "tr" and not self.rows and self._body:
            self.rows.append({})
        if tag == "td" and "data-groesse" in a and self.rows:
            self.rows[-1][a["data-groesse"]] = float(a["data-wert"])
        if tag == "p" and "data-schritt" in a:
            self._p = int(a["data-schritt"])
            self.paragraphs[self._p] = ""
            if a.get("class") == "abgelehnt":
                self.refused[self._p] = a["data-feld"]
        if tag == "tbody":
            self._body = True

    _body = False

    def handle_data(self, data):
        if self._p is not None:
            self.paragraphs[self._p] += data

    def handle_endtag(self, tag):
        if tag == "p":
            self._p = None


def run(*args, status=0):
    out = subprocess.run([hx.HX, *map(str, args)], capture_output=True, text=True, check=False)
    assert out.returncode == status, (args, out.returncode, out.stderr)
    return out.stdout


def section(*args):
    c = Cells()
    c.feed(run("--prozess", *args))
    return c


class Case(unittest.TestCase):
    def near(self, got, want, what):
        self.assertLessEqual(abs(got - want), SIX * max(1, abs(want)), f"{what}: {got} against {want}")

    def state(self, row, want, keys=("x", "h")):
        self.assertLessEqual(abs(row["t"] - want["t"]), T_ON, f"t: {row['t']} against {want['t']}")
        for k in keys:
            self.near(row[k], want[k], k)


# ---- The steps ---------------------------------------------------------------

class Mixing(Case):
    def test_winter_air_with_return_air(self):
        """-5 °C, 80 % outside air, 70 % return air at 22 °C, 40 %; 1000 m³/h."""
        a, b = air(-5, 80), air(22, 40)
        want = mix(a, b, 70)
        c = section("--mischen", 22, 40, 70, "--erwaermen", 25, "--volumenstrom", 1000, 0, P0, -5, 80)
        self.state(c.rows[1], want)
        self.assertEqual((c.rows[1]["leistung"], c.rows[1]["wasser"]), (0, 0))
        # After the mix the heater warms both airs' dry air.
        m = dry_mass(1000, a["e"], -5) * (1 + want["ratio"])
        dh = enthalpy(want["x"], 25) - want["h"]
        self.near(c.rows[2]["x"], want["x"], "x kept")
        self.near(c.rows[2]["leistung"], m * dh / 3600, "kW")
        # The mix's sentence names that larger flow, which the power after it is for.
        flow = re.search(r"strömen nun ([\d,]+)\u00a0kg/h trockene Luft", c.paragraphs[1])
        self.assertIsNotNone(flow, c.paragraphs[1])
        self.assertLessEqual(abs(float(flow[1].replace(",", ".")) - m), 0.05, "kg/h after the mix")
        self.assertNotIn("strömen nun", c.paragraphs[2])

    def test_dry_air_mass_mean_not_the_moist_air_mean(self):
        """5 °C, 50 % (x about 2.7 g/kg) with 45 °C, 90 % (x about 58 g/kg),
        half the volume each: the moist-air-mass mean of x is off by far
        more than the six printed digits."""
        a, b = air(5, 50), air(45, 90)
        want = mix(a, b, 50)
        c = section("--mischen", 45, 90, 50, 0, P0, 5, 50)
        self.near(c.rows[1]["x"], want["x"], "x")
        self.near(c.rows[1]["h"], want["h"], "h")
        m1 = dry_mass(50, a["e"], 5)
        m2 = dry_mass(50, b["e"], 45)
        w1, w2 = m1 * (1 + a["x"] / 1000), m2 * (1 + b["x"] / 1000)
        moist = (w1 * a["x"] + w2 * b["x"]) / (w1 + w2)
        self.assertGreater(abs(moist - c.rows[1]["x"]), 0.5, (moist, c.rows[1]["x"]))

    def test_mix_into_fog(self):
        """35 °C, 90 % with saturated air at 2 °C, half each: oversaturated,
        on its fog isotherm, with the liquid water named."""
        want = mix(air(35, 90), air(2, 100), 50)
        self.assertGreater(want["liquid"], 0.5)
        c = section("--mischen", 2, 100, 50, 0, P0, 35, 90)
        self.state(c.rows[1], want)
        self.assertEqual(c.rows[1]["phi"], 100)
        self.assertIn("Nebel, " + hx.fixed(want["liquid"], 2) + NB + "g/kg flüssig", c.paragraphs[1])


class Cooling(Case):
    def test_below_the_dew_point(self):
        """28 °C, 60 % (dew point about 19.5 °C) cooled to 12 °C for
        1000 m³/h: saturated at 12 °C, the rest condensed."""
        a = air(28, 60)
        out = air(12, 100)
        c = section("--kuehlen", 12, "--volumenstrom", 1000, 0, P0, 28, 60)
        self.state(c.rows[1], out)
        m = dry_mass(1000, a["e"], 28)
        self.near(c.rows[1]["delta-x"], out["x"] - a["x"], "dx")
        self.near(c.rows[1]["leistung"], m * (out["h"] - a["h"]) / 3600, "kW")
        self.near(c.rows[1]["wasser"], m * (out["x"] - a["x"]) / 1000, "kg/h")
        self.assertLess(c.rows[1]["leistung"], 0)
        self.assertIn("kondensiert " + hx.fixed(a["x"] - out["x"], 2) + NB + "g/kg", c.paragraphs[1])

    def test_above_the_dew_point_keeps_x(self):
        a = air(28, 60)
        c = section("--kuehlen", 22, 0, P0, 28, 60)
        self.state(c.rows[1], {"t": 22, "x": a["x"], "h": enthalpy(a["x"], 22)})
        self.near(c.rows[1]["phi"], 100 * a["e"] / p_sat(22), "phi")


class Humidifying(Case):
    def test_steam_and_water_to_the_same_humidity(self):
        """30 °C, 20 % to 60 %: steam nearly along the isotherm, 1.5 K
        warmer; spray water nearly along the isenthalp, about 9 K cooler."""
        a = air(30, 20)
        steam, spray = humidify(a, 60, STEAM), humidify(a, 60, WATER)
        s = section("--dampf", 60, "--volumenstrom", 500, 0, P0, 30, 20).rows[1]
        w = section("--wasser", 60, 0, P0, 30, 20).rows[1]
        self.state(s, steam)
        self.state(w, spray)
        self.assertTrue(31 < s["t"] < 32, s["t"])  # 0.13 K per g/kg at 30 °C
        self.assertTrue(19 < w["t"] < 22, w["t"])
        self.assertLess(abs(w["h"] - a["h"]), 0.05 * (w["x"] - a["x"]))  # 41.9 kJ per kg water
        self.near(s["wasser"], dry_mass(500, a["e"], 30) * (steam["x"] - a["x"]) / 1000, "kg/h")


class Refusals(unittest.TestCase):
    def test_unreachable_targets_end_the_chain(self):
        cases = [
            (("--erwaermen", 15), "t", f"schon 20,0{NB}°C"),
            (("--kuehlen", 25), "t", f"erst 20,0{NB}°C"),
            (("--dampf", 100), "phi", f"unter 100{NB}%"),
            (("--wasser", 40), "phi", f"schon 50,0{NB}%"),
            (("--mischen", 10, 50, 100), "anteil", f"unter 100{NB}%"),
        ]
        for step, field, words in cases:
            with self.subTest(step=step):
                c = section("--erwaermen", 20, *step, "--erwaermen", 30, 0, P0, 20, 50)
                self.assertEqual(c.refused, {2: field})
                self.assertIn(words, c.paragraphs[2])
                self.assertEqual(len(c.rows), 2)  # the state and step 1
                self.assertNotIn(3, c.paragraphs)

    def test_numbers_keep_their_units(self):
        # No line break between a number and its unit: every step's
        # sentence, the volume flow's and a refusal's.
        text = re.sub(r"<[^>]*>", "", run("--prozess", "--volumenstrom", 2000, "--mischen", 21, 40, 70, "--kuehlen",
                                          5, "--dampf", 45, "--erwaermen", 10, 0, P0, 20, 50))
        self.assertRegex(text, "kondensiert")
        self.assertEqual(re.findall(r"\d (?:°C|%|g/kg|kJ/kg|kW|kg/h|m³/h|K\b)", text), [])

    def test_a_fifth_step_is_a_usage_error(self):
        run(*["--erwaermen", 25] * 5, 0, P0, 20, 50, status=2)


class Diagram(unittest.TestCase):
    def test_points_arrows_and_range(self):
        """The steps' points at their section's numbers, an arrow to each;
        the second air of a mix at 45 °C, 90 % (58 g/kg) widens the x axis."""
        args = ("--mischen", 45, 90, 50, "--kuehlen", 20, "--erwaermen", 30, "--wasser", 85, 0, P0, 5, 50)
        c = section(*args)
        root = ET.fromstring(run(*args))
        circles = {e.get("id"): e for e in root.iter(SVG + "circle")}
        for n in range(1, 5):
            mark = circles[f"schritt-{n}"]
            self.assertLessEqual(abs(float(mark.get("data-t")) - c.rows[n]["t"]), T_ON)
            self.assertLessEqual(abs(float(mark.get("data-x")) - c.rows[n]["x"]), SIX * c.rows[n]["x"])
        self.assertIn("schritt-1-luft", circles)
        lines = [e for e in root.iter(SVG + "line") if e.get("class") == "prozess"]
        self.assertEqual(len(lines), 4)
        ticks = [int(e.text) for e in root.iter(SVG + "text") if e.get("class") == "x-achse"]
        self.assertGreaterEqual(max(ticks), 58)
        labels = ["".join(e.itertext()) for e in root.iter(SVG + "text") if (e.get("data-for") or "").startswith("schritt")]
        self.assertEqual(len(labels), 5)  # four steps and the second air
        self.assertEqual([t for t in labels if re.search(r"\d °C", t)], [])  # a number keeps its unit

    def test_no_steps_no_change(self):
        self.assertEqual(run(0, P0, 20, 50), run("--volumenstrom", 100, 0, P0, 20, 50))


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=1).result
    print(f"treatment: {result.testsRun} tests, {len(result.failures) + len(result.errors)} failed")
    sys.exit(0 if result.wasSuccessful() else 1)

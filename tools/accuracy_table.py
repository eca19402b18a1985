#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Largest error of each printed result against the PsychroLib reference.

Runs the built calculator over every row of tests/data/reference.csv
(tools/reference_runs.py) and prints a Markdown table for the README's
Accuracy section. Usage: tools/accuracy_table.py [path/to/feumat]
"""
import reference_runs

# Result line label -> (reference column, 'rel' in % or 'abs' in K, README name).
# Lines 11-12 and 13-14 share their label, so they are taken by position.
RESULTS = [
    (0, "pressure_hPa", "rel", "Luftdruck in Ortshoehe (hPa), up to 1000 m"),
    (1, "dry_air_density_kg_m3", "rel", "Luftdichte (kg/m³), dry air"),
    (3, "sat_vap_pres_hPa", "rel", "Saettigungsdruck (hPa)"),
    (5, "vap_pres_hPa", "rel", "Dampfdruck (hPa)"),
    (6, "vap_pres_hPa", "rel", "Dampfdruck nach alternativer Formel (mbar)"),
    (7, "dew_point_C", "abs", "Taupunkt (°C)"),
    (8, "dew_point_C", "abs", "Taupunkt nach alternativer Methode (°C)"),
    (9, "specific_humidity_g_kg", "rel", "spezifische Feuchte (g/kg)"),
    (10, "vapour_density_g_m3", "rel", "spezifische Feuchte (g/m³)"),
    (11, "vapour_density_g_m3", "rel", "spezifische Feuchte nach alternativer Methode (g/m³)"),
    (12, "sat_specific_humidity_g_kg", "rel", "Saettigungs-Feuchte (g/kg)"),
    (13, "sat_vapour_density_g_m3", "rel", "Saettigungs-Feuchte (g/m³)"),
]


def main():
    rows = reference_runs.rows(reference_runs.binary())
    worst = {r[0]: (0.0, None) for r in RESULTS}
    for row in rows:
        h, got = row["altitude_m"], row["feumat"]
        for index, column, kind, _ in RESULTS:
            if index == 0 and h > 1000:
                continue
            if index != 0 and h != 0:
                continue  # the altitude rows check the pressure only
            ref = row[column]
            err = got[index] - ref if kind == "abs" else (got[index] / ref - 1) * 100
            if abs(err) > abs(worst[index][0]):
                worst[index] = (err, f'{row["t_C"]:g} °C, {row["rh_pct"]:g} %' if h == 0 else f"{h:g} m")
    print("| Result | Largest error | Where |")
    print("|---|---|---|")
    for index, _, kind, name in RESULTS:
        err, where = worst[index]
        unit = " K" if kind == "abs" else " %"
        print(f"| {name} | {err:+.2f}{unit} | {where} |")
    for row in rows:
        h = row["altitude_m"]
        if h > 1000:
            err = (row["feumat"][0] / row["pressure_hPa"] - 1) * 100
            print(f"| Luftdruck in Ortshoehe (hPa) at {h:g} m | {err:+.1f} % | standard atmosphere |")


if __name__ == "__main__":
    main()

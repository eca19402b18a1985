#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws doc/accuracy.svg, the README's accuracy figure, from the reference
data and the built calculator (tools/reference_runs.py).

  tools/accuracy_plot.py [path/to/feumat]

Three panels: the saturation vapour pressure's relative error from -10 to
40 degrees C, beside the earlier formulation's; both dew points' errors at
10, 50 and 90 % relative humidity; the pressure at the place against the
standard atmosphere from 0 to 3000 m. Each method has one colour in every
panel. Needs Debian's python3-matplotlib, hence Debian's own interpreter.
The same data and program give the same bytes: no date in the file, a
fixed hash salt for its ids, and one font, DejaVu Sans.
"""
import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402 (after the back end is chosen)
from matplotlib.lines import Line2D  # noqa: E402

import reference_runs  # noqa: E402

OUT = reference_runs.ROOT / "doc" / "accuracy.svg"
MAIN, ALTERNATIVE, EARLIER = "#1f77b4", "#ff7f0e", "#7f7f7f"  # one colour per method
HUMIDITY_STYLE = {10: ":", 50: "--", 90: "-"}
PTS = 4.5

# Result positions in the report: pressure at the place, saturation
# pressure, the dew point and the alternative method's dew point.
P_ORT, P_SATT, TAU, TAU2 = 0, 3, 7, 8


def earlier_saturation_pressure(t):
    """Saturation vapour pressure in hPa by the earlier formulation, which
    divides by the absolute temperature t + 273.15 in the exponent where
    Magnus has 237.3 + t. The program does not use it: it runs 15 % low at
    20 degrees C and 25 % low at 40. Drawn for comparison only."""
    return 6.1078 * 10 ** (7.5 * t / (t + 273.15))


def main():
    rows = reference_runs.rows(reference_runs.binary())
    # The altitude series starts with a row at 0 m that the grid has too.
    ground = sorted({(r["t_C"], r["rh_pct"]): r for r in rows if r["altitude_m"] == 0}.values(),
                    key=lambda r: r["t_C"])
    at50 = [r for r in ground if r["rh_pct"] == 50]
    t = [r["t_C"] for r in at50]

    matplotlib.rcParams.update({"svg.hashsalt": "feumat", "font.family": "DejaVu Sans",
                                "font.size": 9, "axes.grid": True, "grid.alpha": 0.3})
    fig, (sat, dew, height) = plt.subplots(3, 1, figsize=(6.4, 8.4), layout="constrained")

    sat.plot(t, [(r["feumat"][P_SATT] / r["sat_vap_pres_hPa"] - 1) * 100 for r in at50],
             color=MAIN, marker="o", ms=PTS, label="feumat: Magnus, 237.3 °C + t")
    sat.plot(t, [(earlier_saturation_pressure(r["t_C"]) / r["sat_vap_pres_hPa"] - 1) * 100 for r in at50],
             color=EARLIER, marker="s", ms=PTS, label="earlier formulation, t + 273.15 K (not used)")
    sat.set(xlabel="air temperature t (°C)", ylabel="relative error (%)",
            title="Saturation vapour pressure against PsychroLib")
    sat.legend(loc="lower left")

    for rh, style in HUMIDITY_STYLE.items():
        at = [r for r in ground if r["rh_pct"] == rh]
        for index, colour, method in ((TAU, MAIN, "dew point"), (TAU2, ALTERNATIVE, "alternative method")):
            dew.plot([r["t_C"] for r in at], [r["feumat"][index] - r["dew_point_C"] for r in at],
                     color=colour, linestyle=style, marker="o", ms=PTS - 1.5)
    key = [Line2D([], [], color=MAIN, marker="o", ms=PTS - 1.5, label="feumat: Magnus inverse"),
           Line2D([], [], color=ALTERNATIVE, marker="o", ms=PTS - 1.5, label="feumat: alternative method")]
    key += [Line2D([], [], color="black", linestyle=style, label=f"at {rh} % relative humidity")
            for rh, style in HUMIDITY_STYLE.items()]
    dew.set(xlabel="air temperature t (°C)", ylabel="error (K)", title="Dew point against PsychroLib")
    dew.legend(handles=key, loc="upper right")

    aloft = [r for r in rows if r["rh_pct"] == 50 and r["t_C"] == 15]
    height.axhspan(-1, 1, xmax=1000 / 3000, color=MAIN, alpha=0.12, lw=0, label="within 1 % up to 1000 m")
    height.plot([r["altitude_m"] for r in aloft],
                [(r["feumat"][P_ORT] / r["pressure_hPa"] - 1) * 100 for r in aloft],
                color=MAIN, marker="o", ms=PTS, label="feumat: linear barometric step")
    height.set(xlabel="altitude h (m)", ylabel="relative error (%)", xlim=(0, 3000),
               title="Pressure at the place against the standard atmosphere")
    height.legend(loc="lower left")

    fig.savefig(OUT, metadata={"Date": None})


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Expected number texts of feumat, worked out independently of its code.

Follows each step of the formulas in single or double precision as the
program's documentation gives it: Python floats are IEEE 754 doubles, and
f32() rounds a double to the nearest single (C's double-to-float cast), so
a single-precision step is f32(a op b) on single operands, which for +, -,
* and / equals the correctly rounded single result. pow, exp and log are
the C library's double functions, as in the program; roundf rounds halves
away from zero.

Usage: tools/expected.py "h p t relF" ...
Prints, for each reading set, the fifteen results in export order, each
followed by ";": the third line of feumat_export.csv, and the values of the
console report in the same order.
"""
import ctypes
import math
import sys

_libc = ctypes.CDLL(None)
_libc.strtof.restype = ctypes.c_float
_libc.strtof.argtypes = [ctypes.c_char_p, ctypes.c_void_p]

INF = math.inf
NAN = math.nan


def f32(x):
    """Rounds a double to single precision (overflow gives +-inf)."""
    return ctypes.c_float(x).value


def reading(text):
    """A reading as the stream extracts it: the C library's strtof."""
    return _libc.strtof(text.encode(), None)


# IEEE 754 results where Python would raise instead.
def div(a, b):
    if b == 0.0:
        if a == 0.0 or math.isnan(a):
            return NAN
        return math.copysign(INF, a) * math.copysign(1.0, b)
    return a / b


def log(x):
    if math.isnan(x) or x < 0.0:
        return NAN
    return -INF if x == 0.0 else math.log(x)


def exp(x):
    try:
        return math.exp(x)
    except OverflowError:
        return INF


def pow10(x):
    try:
        return math.pow(10.0, x)
    except OverflowError:
        return INF


def roundf(x):
    """Single-precision round to nearest, halves away from zero."""
    if math.isnan(x) or math.isinf(x) or abs(x) >= 2.0**23:
        return x  # already whole
    return math.copysign(math.floor(abs(x) + 0.5), x)


def text(v):
    """The number text: %g of the value widened to double; NaN is -nan."""
    return "-nan" if math.isnan(v) else "%g" % v


def results(h, p, t, rh):
    """The fifteen results of one run, in export order."""
    F100 = f32(100.0)  # the single-precision 100 of single steps
    pO = f32(p - div(h, 8.7 - 0.0005 * h))
    LD = f32(div(pO * 0.349, t + 273.15))
    tK = f32(t + 273.15)
    a = f32(div(7.5 * t, 237.3 + t))
    b = f32(pow10(a))
    pS = f32(6.1078 * b)
    c = f32(div(pS, F100))
    d = f32(c * rh)
    Sd = f32(pS - d)
    # The alternative method, with the single-precision constants ai, bi.
    ai, bi = f32(7.45), f32(235.0)
    z1 = f32(div(f32(t * ai), f32(t + bi)))
    es = f32(exp(z1 * 2.3025851) * 6.1)
    e = f32(div(f32(es * rh), F100))
    z2 = f32(div(e, 6.1))
    z3 = f32(log(z2) * 0.434292289)
    TP2 = f32(div(f32(bi * z3), f32(ai - z3)))
    x = f32(div(e * 216.7, t + 273.15) * 100.0)
    feu2 = f32(div(roundf(x), F100))
    pD = f32(pS - Sd)
    L = div(log(pD), math.log(10.0))
    TP = f32(div(234.67 * L - 184.2, 8.233 - L))
    r = f32(div(pD, pO))
    spezF1 = f32((r * 0.622) * 1000.0)
    spezF2 = f32(spezF1 * LD)
    saettF1 = f32(f32(div(spezF1, rh)) * F100)
    saettF2 = f32(saettF1 * LD)
    aequT = f32(t + 1.5 * pD)
    return [pO, LD, tK, pS, Sd, pD, e, TP, TP2, spezF1, spezF2, feu2, saettF1, saettF2, aequT]


def main():
    for arg in sys.argv[1:]:
        h, p, t, rh = (reading(field) for field in arg.split())
        print("".join(text(v) + ";" for v in results(h, p, t, rh)))


if __name__ == "__main__":
    main()

// SPDX-License-Identifier: MIT
#include "engine.h"

#include <cmath>
#include <fstream>
#include <iostream>

// Precision notation in the comments below:
//   single    IEEE 754 single precision, every intermediate rounded to float;
//   double    float parameters widened to double, the step done in double;
//   -> float  the double result rounded to single (a visible static_cast).
// pow, exp and log are the double functions of the C library; round is the
// float one (halves away from zero). Nothing is checked: a division by zero,
// the logarithm of zero or of a negative number and an overflow give their
// IEEE 754 results (inf, -inf, -nan), which flow on like any other value.

namespace {

// Celsius zero on the thermodynamic scale, K.
constexpr double kCelsiusZero = 273.15;

// Barometric step: the pressure falls by one hPa per
// (kStepSeaLevel - kStepSlope * h) metres of altitude h, a rule of thumb for
// the lowest kilometre of the atmosphere.
constexpr double kStepSeaLevel = 8.7;  // m/hPa
constexpr double kStepSlope = 0.0005;  // (m/hPa)/m

// Density of dry air per pressure and inverse temperature:
// 100 Pa/hPa / R_d with R_d = 287.05 J/(kg K) is 0.3484; the formula uses
// 0.349, 0.2 % high.
constexpr double kDensityFactor = 0.349;  // kg K/(m³ hPa)

// Magnus formula over liquid water, e = E0 * 10^(A t / (B + t))
// (Magnus-Tetens coefficients, Murray 1967); within 0.3 % of the ASHRAE
// reference from -10 to 40 °C.
constexpr double kMagnusE0 = 6.1078;  // hPa, saturation pressure at 0 °C
constexpr double kMagnusA = 7.5;      // 1
constexpr double kMagnusB = 237.3;    // °C

// Inverse Magnus form for the dew point from L = log10(e / hPa):
// t = (kDewB * L - kDewC) / (kDewD - L). It belongs to the Magnus
// coefficients A = 7.448, B = 234.67 °C, E0 = 6.095 hPa
// (kDewC = B log10 E0, kDewD = A + log10 E0).
constexpr double kDewB = 234.67;  // °C
constexpr double kDewC = 184.2;   // °C
constexpr double kDewD = 8.233;   // 1

// Ratio of the molar masses of water vapour and dry air, 18.015 / 28.964.
constexpr double kEpsilon = 0.622;     // 1
constexpr double kGramPerKg = 1000.0;  // g/kg
constexpr float kPercent = 100.0f;     // per cent per unit fraction

// Equivalent temperature t + (L_v / c_p) * q: with L_v = 2.5e6 J/kg,
// c_p = 1005 J/(kg K) and q = 0.622 e / p at p = 1000 hPa this is
// 1.55 K per hPa of vapour pressure; the formula uses 1.5.
constexpr double kEquivFactor = 1.5;  // K/hPa

// Alternative method: Magnus coefficients 7.45 and 235 °C with E0 = 6.1 hPa,
// and the water vapour density e / (R_v T) with
// 100 Pa/hPa * 1000 g/kg / R_v = 216.7 g K/(m³ hPa), R_v = 461.5 J/(kg K).
constexpr float kAltA = 7.45f;             // 1
constexpr float kAltB = 235.0f;            // °C
constexpr double kAltE0 = 6.1;             // hPa
constexpr double kLn10 = 2.3025851;        // ln 10 to eight digits
constexpr double kLog10e = 0.434292289;    // stands for 1/ln 10 = 0.4342944819
constexpr double kVapourDensity = 216.7;   // g K/(m³ hPa)
constexpr double kToHundredths = 100.0;    // _feu2 is kept to hundredths of a g/m³:
constexpr float kFromHundredths = 100.0f;  // scaled up, rounded, scaled back

constexpr char kExportName[] = "feumat_export.csv";

}  // namespace

// The default NaN of an invalid operation (log 0 -> -inf / +inf, 0 / 0,
// inf * 0) has its sign bit set on x86 and clear on ARM, and some
// instructions negate a NaN; the stream would print "-nan" or "nan"
// accordingly. x86-64 prints "-nan", so every machine writes that.
std::ostream& writeNumber(std::ostream& out, float value)
{
    if (std::isnan(value)) {
        return out << "-nan";
    }
    return out << static_cast<double>(value);
}

// Air pressure at the place, hPa, from the altitude hNNull (m) and the
// sea-level pressure pNNull (hPa).
// double: pNNull - hNNull / (8.7 - 0.0005 hNNull) -> float.
// Within 1 % of the standard atmosphere up to 1000 m; about 5 % low at
// 2000 m and 15 % at 3000 m; pole at 17400 m. At 0 m it returns pNNull.
float engine::pOrt(float hNNull, float pNNull)
{
    const auto h = static_cast<double>(hNNull);
    const auto p0 = static_cast<double>(pNNull);
    _pOrt = static_cast<float>(p0 - h / (kStepSeaLevel - kStepSlope * h));
    return _pOrt;
}

// Air density, kg/m³, from the pressure at the place (hPa) and the air
// temperature _t (°C), as for dry air.
// double: (_pOrt * 0.349) / (_t + 273.15) -> float.
float engine::LDichte(float _pOrt, float _t)
{
    const auto p = static_cast<double>(_pOrt);
    const auto t = static_cast<double>(_t);
    _LD = static_cast<float>((p * kDensityFactor) / (t + kCelsiusZero));
    return _LD;
}

// Absolute temperature, K, from _t (°C).
// double: _t + 273.15 -> float.
float engine::tKelvin(float _t)
{
    _tK = static_cast<float>(static_cast<double>(_t) + kCelsiusZero);
    return _tK;
}

// Saturation vapour pressure over liquid water, hPa, by Magnus from _t (°C).
// a = double: (7.5 _t) / (237.3 + _t) -> float;
// b = double: 10^a -> float;
// result = double: 6.1078 b -> float.
// _tK is not needed by the Magnus form; the parameter stays so that callers
// keep their shape. At 0 °C the result is the float nearest 6.1078.
// Below 0 °C the value is over supercooled water, not over ice.
float engine::pSatt(float _t, [[maybe_unused]] float _tK)
{
    const auto t = static_cast<double>(_t);
    const auto a = static_cast<float>((kMagnusA * t) / (kMagnusB + t));
    const auto b = static_cast<float>(std::pow(10.0, static_cast<double>(a)));
    _pS = static_cast<float>(kMagnusE0 * static_cast<double>(b));
    return _pS;
}

// Saturation deficit, hPa: the part of _pS not reached at _relF (%).
// single: c = _pS / 100; d = c * _relF; result = _pS - d.
// At 100 % the result is 0 or a last-place residue of _pS; above 100 % it
// is negative.
float engine::saettDef(float _pS, float _relF)
{
    const float c = _pS / kPercent;
    const float d = c * _relF;
    _Sd = _pS - d;
    return _Sd;
}

// Vapour pressure, hPa: saturation pressure less deficit.
// single: _pS - _Sd.
float engine::pDampf(float _pS, float _Sd)
{
    _pD = _pS - _Sd;
    return _pD;
}

// Dew point over water, °C, from the vapour pressure _pD (hPa).
// double: L = ln(_pD) / ln(10); (234.67 L - 184.2) / (8.233 - L) -> float.
// _pD = 0 gives -nan (-inf / +inf).
float engine::TauPunkt(float _pD)
{
    const double L = std::log(static_cast<double>(_pD)) / std::log(10.0);
    _TP = static_cast<float>((kDewB * L - kDewC) / (kDewD - L));
    return _TP;
}

// Specific humidity, g water per kg air, from _pD and _pOrt (both hPa).
// r = single: _pD / _pOrt; result = double: (r * 0.622) * 1000 -> float.
// Approximates 0.622 e / (p - 0.378 e): about 1 % low at 25 hPa.
float engine::spezFeuchte1(float _pD, float _pOrt)
{
    const float r = _pD / _pOrt;
    _spezF1 = static_cast<float>((static_cast<double>(r) * kEpsilon) * kGramPerKg);
    return _spezF1;
}

// Water per cubic metre of air, g/m³, from _spezF1 (g/kg) and _LD (kg/m³).
// single: _spezF1 * _LD.
float engine::spezFeuchte2(float _spezF1, float _LD)
{
    _spezF2 = _spezF1 * _LD;
    return _spezF2;
}

// Saturation humidity, g water per kg air, from _spezF1 (g/kg) at _relF (%).
// single: (_spezF1 / _relF) * 100. At 0 % this is -nan (0 / 0).
float engine::saettFeuchte1(float _spezF1, float _relF)
{
    _saettF1 = (_spezF1 / _relF) * kPercent;
    return _saettF1;
}

// Saturation humidity per cubic metre, g/m³, from _saettF1 (g/kg) and
// _LD (kg/m³). single: _saettF1 * _LD.
float engine::saettFeuchte2(float _saettF1, float _LD)
{
    _saettF2 = _saettF1 * _LD;
    return _saettF2;
}

// Equivalent temperature, °C: the air temperature _t (°C) raised by the
// latent heat of its vapour, _pD (hPa).
// double: _t + 1.5 _pD -> float.
float engine::aequTemp(float _t, float _pD)
{
    _aequT = static_cast<float>(static_cast<double>(_t) + kEquivFactor * static_cast<double>(_pD));
    return _aequT;
}

// Dew point by the alternative method, °C, from _t (°C) and _relF (%), with
// Magnus coefficients 7.45, 235 °C and 6.1 hPa. Also stores the vapour
// pressure of this method in _dru (mbar) and its water per cubic metre,
// to hundredths, in _feu2 (g/m³).
//   z1  = single: (_t * 7.45) / (_t + 235)
//   es  = double: exp(z1 * 2.3025851) * 6.1 -> float   (6.1 * 10^z1, hPa)
//   e   = single: (es * _relF) / 100                    (-> _dru)
//   z2  = double: e / 6.1 -> float
//   z3  = double: ln(z2) * 0.434292289 -> float         (log10 z2)
//   tau = single: (235 * z3) / (7.45 - z3)               (-> _TP2)
//   x   = double: ((e * 216.7) / (_t + 273.15)) * 100 -> float
//   _feu2 = single: round(x) / 100
// _relF = 0 gives -nan for tau and 0 for _dru and _feu2.
float engine::TauPunkt2(float _t, float _relF)
{
    const float z1 = (_t * kAltA) / (_t + kAltB);
    const auto es = static_cast<float>(std::exp(static_cast<double>(z1) * kLn10) * kAltE0);
    const float e = (es * _relF) / kPercent;
    _dru = e;
    const auto z2 = static_cast<float>(static_cast<double>(e) / kAltE0);
    const auto z3 = static_cast<float>(std::log(static_cast<double>(z2)) * kLog10e);
    const float tau = (kAltB * z3) / (kAltA - z3);
    const auto ed = static_cast<double>(e);
    const auto t = static_cast<double>(_t);
    const auto x = static_cast<float>(((ed * kVapourDensity) / (t + kCelsiusZero)) * kToHundredths);
    _feu2 = std::round(x) / kFromHundredths;
    _TP2 = tau;
    return _TP2;
}

// Writes the three lines of "feumat_export.csv" into the current directory:
// column titles, units and values, every field followed by ";", a line feed
// after the first two lines and none after the last. Numbers are written by
// writeNumber, as on the console.
// A file that cannot be created, or a write or close that fails (a full
// disk), is reported on standard output; the caller's line ends follow.
void writeExport(std::ostream& out, float _pO, float _LD, float _tK, float _pS, float _Sd, float _pD,
                 float _dru, float _TP, float _TP2, float _spezF1, float _spezF2, float _feu2, float _saettF1,
                 float _saettF2, float _aequT)
{
    out << "oertlicher Luftdruck;Luftdichte;Temperatur in Kelvin;"
           "Saettigungsdruck;Saettigungsdefizit;Dampfdruck;"
           "Dampfdruck nach alternativer Methode ;Taupunkt;"
           "Taupunkt nach alternativer Methode;spezifische Feuchte;"
           "spezifische Feuchte;"
           "spezifische Feuchte nach alternativer Methode;"
           "Saettigungs-Feuchte;Saettigungs-Feuchte;"
           "Aequivalent-Temperatur;\n"
           "hPa;kg/m\u00b3;K;hPa;hPa;hPa;mbar;Grad Celsius;Grad Celsius;"
           "Gramm Wasser/ kg Luft;Gramm Wasser/ Kubikmeter Luft;"
           "Gramm Wasser/ Kubikmeter Luft;Gramm Wasser/ kg Luft;"
           "Gramm Wasser/ Kubikmeter Luft;Grad Celsius;\n";
    for (const float value : {_pO, _LD, _tK, _pS, _Sd, _pD, _dru, _TP, _TP2, _spezF1, _spezF2, _feu2,
                              _saettF1, _saettF2, _aequT}) {
        writeNumber(out, value) << ';';
    }
}

void engine::fileexport(float _pO, float _LD, float _tK, float _pS, float _Sd, float _pD, float _dru,
                        float _TP, float _TP2, float _spezF1, float _spezF2, float _feu2, float _saettF1,
                        float _saettF2, float _aequT)
{
    // Binary, so that the line end is a line feed on every system: a text
    // stream on Windows would write CR LF.
    std::ofstream exportfile(kExportName, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!exportfile) {
        std::cout << "\n\nKann Exportdatei nicht anlegen";
        exportfile.close();
        return;
    }
    writeExport(exportfile, _pO, _LD, _tK, _pS, _Sd, _pD, _dru, _TP, _TP2, _spezF1, _spezF2, _feu2, _saettF1,
                _saettF2, _aequT);
    exportfile.close();
    if (!exportfile) {
        std::cout << "\n\nKann Exportdatei nicht schreiben";
    }
}

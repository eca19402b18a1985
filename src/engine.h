// SPDX-License-Identifier: MIT
// Feuchtomat: state of moist air from altitude, sea-level pressure,
// temperature and relative humidity.
//
// Every quantity is an IEEE 754 single-precision float. Some steps are
// evaluated in double precision and rounded back to single; engine.cpp
// shows each rounding point as a static_cast<float>. The program is built
// with -ffp-contract=off so that no step is fused (and on 32-bit x86 with
// SSE arithmetic), so the results are bit-identical on every machine.
#ifndef FEUMAT_ENGINE_H
#define FEUMAT_ENGINE_H

#include <iosfwd>

// Writes the number text of the console and the export file: the float
// widened to double in the stream's default format (as printf's %g: six
// significant digits, a point as decimal separator). A NaN is written
// "-nan" whatever its sign bit, so that every machine prints the same text;
// infinities keep their sign.
std::ostream& writeNumber(std::ostream& out, float value);

// Writes the export file's bytes for the fifteen results: the column
// titles, the units and the values, each field followed by ";", line feeds
// after the first two lines and none after the last. engine::fileexport
// writes them to the file; the browser page offers them as its download.
void writeExport(std::ostream& out, float _pO, float _LD, float _tK, float _pS, float _Sd, float _pD,
                 float _dru, float _TP, float _TP2, float _spezF1, float _spezF2, float _feu2, float _saettF1,
                 float _saettF2, float _aequT);

// One operation per derived quantity. Each takes all its inputs as
// parameters, stores its result in the member of the same abbreviation and
// returns the same value; no operation reads a member, so the caller fixes
// the data flow by the order of its calls. The members are not initialised:
// the program's one instance has static storage and so starts at zero.
class engine {
public:
    engine() = default;
    ~engine() = default;

    float pOrt(float hNNull, float pNNull);           // air pressure at the place, hPa
    float LDichte(float _pOrt, float _t);             // air density, kg/m³
    float tKelvin(float _t);                          // absolute temperature, K
    float pSatt(float _t, float _tK);                 // saturation vapour pressure, hPa
    float saettDef(float _pS, float _relF);           // saturation deficit, hPa
    float pDampf(float _pS, float _Sd);               // vapour pressure, hPa
    float TauPunkt(float _pD);                        // dew point, °C
    float spezFeuchte1(float _pD, float _pOrt);       // specific humidity, g/kg
    float spezFeuchte2(float _spezF1, float _LD);     // water per cubic metre, g/m³
    float saettFeuchte1(float _spezF1, float _relF);  // saturation humidity, g/kg
    float saettFeuchte2(float _saettF1, float _LD);   // saturation humidity, g/m³
    float aequTemp(float _t, float _pD);              // equivalent temperature, °C
    float TauPunkt2(float _t, float _relF);           // dew point, alternative method, °C

    // Writes the fifteen results to "feumat_export.csv" in the current
    // directory, replacing any older file. Reads no member.
    void fileexport(float _pO, float _LD, float _tK, float _pS, float _Sd, float _pD, float _dru, float _TP,
                    float _TP2, float _spezF1, float _spezF2, float _feu2, float _saettF1, float _saettF2,
                    float _aequT);

protected:
    float _pOrt;     // air pressure at the place, hPa
    float _LD;       // air density, kg/m³
    float _tK;       // absolute temperature, K
    float _pS;       // saturation vapour pressure over water, hPa
    float _Sd;       // saturation deficit, hPa
    float _pD;       // vapour pressure, hPa
    float _TP;       // dew point, °C
    float _spezF1;   // specific humidity, g water per kg air
    float _spezF2;   // specific humidity, g water per m³ air
    float _saettF1;  // saturation humidity, g water per kg air
    float _saettF2;  // saturation humidity, g water per m³ air
    float _aequT;    // equivalent temperature, °C
    float _TP2;      // dew point by the alternative method, °C

public:
    float _feu2;  // water per m³ by the alternative method, g/m³, to hundredths
    float _dru;   // vapour pressure by the alternative formula, mbar (= hPa)
};

#endif

// SPDX-License-Identifier: MIT
#include "report.h"

#include <ostream>

float hNN, pNN, t, relF;
float pO, LD, tK, pS, Sd, pD, TP, TP2, spezF1, spezF2, saettF1, saettF2, aequT;
engine Berechnung;

namespace {

// One result line: label, number text, unit.
void line(std::ostream& out, const char* label, float value, const char* unit = "")
{
    // The label goes out before the number because it is written while the argument for
    // writeNumber is evaluated; the returned stream then takes the unit.
    writeNumber(out << label, value) << unit;
}

// The units start with a space because line() puts nothing between number and unit.
constexpr char kPerKg[] = " Gramm Wasser / kg Luft";
constexpr char kPerM3[] = " Gramm Wasser / Kubikmeter Luft";
constexpr char kCelsius[] = " Grad Celsius";

}  // namespace

void calculate()
{
    // The order follows the data: pO feeds LD and spezF1, pS feeds Sd and pD, and spezF1 feeds
    // both spezF2 and saettF1. With all readings 0, spezF1 is NaN and carries into spezF2, saettF1
    // and saettF2.
    pO = Berechnung.pOrt(hNN, pNN);
    LD = Berechnung.LDichte(pO, t);
    tK = Berechnung.tKelvin(t);
    pS = Berechnung.pSatt(t, tK);
    Sd = Berechnung.saettDef(pS, relF);
    TP2 = Berechnung.TauPunkt2(t, relF);
    pD = Berechnung.pDampf(pS, Sd);
    TP = Berechnung.TauPunkt(pD);
    spezF1 = Berechnung.spezFeuchte1(pD, pO);
    spezF2 = Berechnung.spezFeuchte2(spezF1, LD);
    // Scales the actual humidity up to saturation: 7.27147 g/kg at 50 % gives 14.5429.
    saettF1 = Berechnung.saettFeuchte1(spezF1, relF);
    saettF2 = Berechnung.saettFeuchte2(saettF1, LD);
    aequT = Berechnung.aequTemp(t, pD);
}

void writeReport(std::ostream& out)
{
    // Must come first, as the lines below print the globals it fills; main then passes the same
    // values to fileexport.
    calculate();
    out << "************************************************\nErgebnisse :";
    line(out, "\n\nLuftdruck in Ortshoehe betraegt ", pO, " hPa");
    // The escape must come out as the UTF-8 bytes C2 B3, which the dialogue tests compare.
    line(out, "\n\nLuftdichte : ", LD, " kg/m\u00b3");
    line(out, "\n\n(Luft-)Temperatur in Kelvin : ", tK);
    line(out, "\n\nSaettigungsdruck : ", pS, " hPa");
    line(out, "\n\nSaettigungsdefizit : ", Sd, " hPa");
    line(out, "\n\nDampfdruck : ", pD, " hPa");
    // calculate() keeps no copy of _dru or _feu2, so both are read from the engine after its
    // calls.
    line(out, "\n\nDampfdruck nach alternativer Formel : ", Berechnung._dru, " mbar");
    line(out, "\n\nTaupunkt : ", TP, kCelsius);
    line(out, "\n\nTaupunkt nach alternativer Methode : ", TP2, kCelsius);
    line(out, "\n\nspezifische Feuchte : ", spezF1, kPerKg);
    line(out, "\n\nspezifische Feuchte : ", spezF2, kPerM3);
    line(out, "\n\nspezifische Feuchte nach alternativer Methode : ", Berechnung._feu2, kPerM3);
    line(out, "\n\nSaettigungs-Feuchte : ", saettF1, kPerKg);
    line(out, "\n\nSaettigungs-Feuchte : ", saettF2, kPerM3);
    line(out, "\n\nAequivalent-Temperatur : ", aequT, kCelsius);
}

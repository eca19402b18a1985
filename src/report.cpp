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
    writeNumber(out << label, value) << unit;
}

constexpr char kPerKg[] = " Gramm Wasser / kg Luft";
constexpr char kPerM3[] = " Gramm Wasser / Kubikmeter Luft";
constexpr char kCelsius[] = " Grad Celsius";

}  // namespace

void writeReport(std::ostream& out)
{
    out << "************************************************\nErgebnisse :";

    pO = Berechnung.pOrt(hNN, pNN);
    line(out, "\n\nLuftdruck in Ortshoehe betraegt ", pO, " hPa");
    LD = Berechnung.LDichte(pO, t);
    line(out, "\n\nLuftdichte : ", LD, " kg/m\u00b3");
    tK = Berechnung.tKelvin(t);
    line(out, "\n\n(Luft-)Temperatur in Kelvin : ", tK);
    pS = Berechnung.pSatt(t, tK);
    line(out, "\n\nSaettigungsdruck : ", pS, " hPa");
    Sd = Berechnung.saettDef(pS, relF);
    line(out, "\n\nSaettigungsdefizit : ", Sd, " hPa");
    TP2 = Berechnung.TauPunkt2(t, relF);
    pD = Berechnung.pDampf(pS, Sd);
    line(out, "\n\nDampfdruck : ", pD, " hPa");
    line(out, "\n\nDampfdruck nach alternativer Formel : ", Berechnung._dru, " mbar");
    TP = Berechnung.TauPunkt(pD);
    line(out, "\n\nTaupunkt : ", TP, kCelsius);
    line(out, "\n\nTaupunkt nach alternativer Methode : ", TP2, kCelsius);
    spezF1 = Berechnung.spezFeuchte1(pD, pO);
    spezF2 = Berechnung.spezFeuchte2(spezF1, LD);
    line(out, "\n\nspezifische Feuchte : ", spezF1, kPerKg);
    line(out, "\n\nspezifische Feuchte : ", spezF2, kPerM3);
    line(out, "\n\nspezifische Feuchte nach alternativer Methode : ", Berechnung._feu2, kPerM3);
    saettF1 = Berechnung.saettFeuchte1(spezF1, relF);
    saettF2 = Berechnung.saettFeuchte2(saettF1, LD);
    line(out, "\n\nSaettigungs-Feuchte : ", saettF1, kPerKg);
    line(out, "\n\nSaettigungs-Feuchte : ", saettF2, kPerM3);
    aequT = Berechnung.aequTemp(t, pD);
    line(out, "\n\nAequivalent-Temperatur : ", aequT, kCelsius);
}

// SPDX-License-Identifier: MIT
// The run's readings and results, and the report written from them. The
// console program and the browser page write the same report text.
#ifndef FEUMAT_REPORT_H
#define FEUMAT_REPORT_H

#include "engine.h"

#include <iosfwd>

// Readings: altitude (m), sea-level pressure (hPa), temperature (°C),
// relative humidity (%).
extern float hNN, pNN, t, relF;

// Results, each the return value of one engine operation.
extern float pO, LD, tK, pS, Sd, pD, TP, TP2, spezF1, spezF2, saettF1, saettF2, aequT;

// The one engine; its members _dru and _feu2 are results too.
extern engine Berechnung;

// Calls the engine's operations on the readings, in their fixed order,
// and keeps their results in the variables above.
void calculate();

// Calculates (see calculate) and writes the report: the line of 48 asterisks, the heading and the fifteen
// labelled results, each after an empty line, with no line end after the
// last.
void writeReport(std::ostream& out);

#endif

// SPDX-License-Identifier: MIT
// The browser page's calls into the program, compiled to WebAssembly: the
// four fields read as the console reads them, the console's report and
// export file, from the console's own code, and the h,x diagram of the
// reading's state.
#include "field.h"
#include "hx.h"
#include "report.h"

#include <sstream>
#include <string>

namespace {

std::string report;      // the last report text
std::string exportFile;  // the bytes of its export file
std::string chart;       // the h,x diagram of its state, SVG

}  // namespace

extern "C" {

// Reads field `index` (0 altitude, 1 sea-level pressure, 2 temperature,
// 3 relative humidity) into its reading. Returns the Field verdict: 0 ok,
// 1 empty, 2 not one number, 3 too large for a float; a refused field
// leaves its reading as it was.
int feumat_read(int index, const char* text)
{
    float* const readings[] = {&hNN, &pNN, &t, &relF};
    if (index < 0 || index > 3) {
        return static_cast<int>(Field::invalid);
    }
    return static_cast<int>(readField(text, *readings[index]));
}

// Calculates from the four readings; returns the report, from the line of
// asterisks to the last unit, as the console prints it.
const char* feumat_report()
{
    std::ostringstream out;
    writeReport(out);
    report = out.str();
    std::ostringstream file;
    writeExport(file, pO, LD, tK, pS, Sd, pD, Berechnung._dru, TP, TP2, spezF1, spezF2, Berechnung._feu2,
                saettF1, saettF2, aequT);
    exportFile = file.str();
    return report.c_str();
}

// The export file of the last report, byte for byte the console's file.
const char* feumat_export()
{
    return exportFile.c_str();
}

// The h,x diagram of the last report's state, as SVG markup.
const char* feumat_chart()
{
    std::ostringstream out;
    writeHx(out, pO, t, relF, pD, TP);
    chart = out.str();
    return chart.c_str();
}
}

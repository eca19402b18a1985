// SPDX-License-Identifier: MIT
// The browser page's calls into the program, compiled to WebAssembly: the
// four fields read as the console reads them, the console's report and
// export file, from the console's own code; the comparisons with a surface
// and the outside air, from the optional fields; and the h,x diagram of it
// all.
#include "compare.h"
#include "field.h"
#include "hx.h"
#include "report.h"

#include <sstream>
#include <string>

namespace {

std::string report;      // the last report text
std::string exportFile;  // the bytes of its export file
std::string section;     // its comparisons, HTML
std::string chart;       // the h,x diagram of its state, SVG

hx::Others others{};  // the optional readings: given or not, and their values
bool given[3];        // which of the optional fields were read, not empty

hx::Room room()
{
    return {pO, t, relF, pS, pD, TP, spezF2};
}

}  // namespace

extern "C" {

// Reads field `index` into its reading: 0 altitude, 1 sea-level pressure,
// 2 temperature, 3 relative humidity; the optional 4 surface temperature,
// 5 outside temperature and 6 outside relative humidity. Returns the Field
// verdict: 0 ok, 1 empty, 2 not one number, 3 too large for a float. A
// refused field leaves its reading as it was; an empty optional one is not
// given.
int feumat_read(int index, const char* text)
{
    float* const readings[] = {&hNN, &pNN, &t, &relF, &others.tWall, &others.tOut, &others.relFOut};
    if (index < 0 || index > 6) {
        return static_cast<int>(Field::invalid);
    }
    const Field verdict = readField(text, *readings[index]);
    if (index >= 4 && verdict != Field::invalid && verdict != Field::overflow) {
        given[index - 4] = verdict == Field::ok;
        others.wall = given[0];
        others.outside = given[1] && given[2];
    }
    return static_cast<int>(verdict);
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

// The last report's comparisons, as the section's HTML; "" when no
// optional reading is given.
const char* feumat_comparison()
{
    std::ostringstream out;
    hx::writeComparison(out, hx::compare(room(), others));
    section = out.str();
    return section.c_str();
}

// The h,x diagram of the last report's state and its comparisons, as SVG
// markup.
const char* feumat_chart()
{
    std::ostringstream out;
    writeHx(out, room(), others);
    chart = out.str();
    return chart.c_str();
}
}

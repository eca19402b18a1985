// SPDX-License-Identifier: MIT
// The page's h,x diagram as an SVG file on standard output, for the
// README's figures and the tests:
//
//   feumat_hx [--wand T] [--aussen T RH] [--vergleich] ALTITUDE PRESSURE TEMPERATURE HUMIDITY
//   feumat_hx --reihe FILE [--csv | --zusammenfassung] ALTITUDE PRESSURE
//
// The first draws one reading; --wand gives the surface temperature (°C),
// --aussen the outside air's temperature (°C) and relative humidity (%),
// and --vergleich writes the page's comparison section instead. The second
// draws a logger's measurement series at the place; --csv writes its
// result file instead, --zusammenfassung the page's summary section. Each
// reading is read as the console reads it; one that cannot be read is 0.
// An option's value must be a number.
#include "compare.h"
#include "hx.h"
#include "report.h"
#include "series.h"
#include "table.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

bool number(const char* text, float& value)
{
    std::istringstream in(text);
    return static_cast<bool>(in >> value);
}

int usage()
{
    std::cerr << "usage: feumat_hx [--wand T] [--aussen T RH] [--vergleich] ALTITUDE PRESSURE TEMPERATURE "
                 "HUMIDITY\n"
                 "       feumat_hx --reihe FILE [--csv | --zusammenfassung] ALTITUDE PRESSURE\n";
    return 2;
}

// The measurement series in `file` at the place of the readings: its
// diagram, its result file (--csv) or its summary (--zusammenfassung).
int series(const std::string& file, const std::string& output)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "feumat_hx: cannot read " << file << '\n';
        return 1;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Table table = readTable(bytes);
    if (!table.error.empty()) {
        std::cout << table.error << '\n';
        return 1;
    }
    hx::Series s = hx::seriesOf(table, hNN, pNN);
    hx::calculateLines(s, table.lines.size());
    if (output == "--csv") {
        hx::writeSeriesFile(std::cout, s);
    } else if (output == "--zusammenfassung") {
        hx::writeSummary(std::cout, s);
    } else {
        writeSeriesHx(std::cout, s);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    hx::Others others{};
    bool section = false;
    std::string seriesFile;
    std::string seriesOutput;
    float* const readings[] = {&hNN, &pNN, &t, &relF};
    int given = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--wand") {
            if (i + 1 >= argc || !number(argv[i + 1], others.tWall)) {
                return usage();
            }
            others.wall = true;
            i += 1;
        } else if (arg == "--aussen") {
            if (i + 2 >= argc || !number(argv[i + 1], others.tOut) || !number(argv[i + 2], others.relFOut)) {
                return usage();
            }
            others.outside = true;
            i += 2;
        } else if (arg == "--vergleich") {
            section = true;
        } else if (arg == "--reihe") {
            if (i + 1 >= argc) {
                return usage();
            }
            seriesFile = argv[++i];
        } else if (arg == "--csv" || arg == "--zusammenfassung") {
            seriesOutput = arg;
        } else if (given < 4) {
            std::istringstream(arg) >> *readings[given++];
        } else {
            return usage();
        }
    }
    int status = 0;
    if (!seriesFile.empty()) {
        status = series(seriesFile, seriesOutput);
    } else {
        std::ostringstream report;
        writeReport(report);
        const hx::Room room{pO, t, relF, pS, pD, TP, spezF2};
        if (section) {
            hx::writeComparison(std::cout, hx::compare(room, others));
        } else {
            writeHx(std::cout, room, others);
        }
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "feumat_hx: cannot write the diagram\n";
        return 1;
    }
    return status;
}

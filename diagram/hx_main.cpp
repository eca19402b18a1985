// SPDX-License-Identifier: MIT
// feumat_hx [--wand T] [--aussen T RH] [--vergleich] ALTITUDE PRESSURE
// TEMPERATURE HUMIDITY: the page's h,x diagram of one reading as an SVG file
// on standard output, for the README's figures and the tests; with
// --vergleich, the page's comparison section instead. --wand gives the
// surface temperature (°C), --aussen the outside air's temperature (°C) and
// relative humidity (%). Each reading is read as the console reads it; one
// that cannot be read is 0. An option's value must be a number.
#include "compare.h"
#include "hx.h"
#include "report.h"

#include <iostream>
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
                 "HUMIDITY\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    hx::Others others{};
    bool section = false;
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
        } else if (given < 4) {
            std::istringstream(arg) >> *readings[given++];
        } else {
            return usage();
        }
    }
    std::ostringstream report;
    writeReport(report);
    const hx::Room room{pO, t, relF, pS, pD, TP, spezF2};
    if (section) {
        hx::writeComparison(std::cout, hx::compare(room, others));
    } else {
        writeHx(std::cout, room, others);
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "feumat_hx: cannot write the diagram\n";
        return 1;
    }
    return 0;
}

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

#include <cstring>
#include <iostream>
#include <sstream>

namespace {

bool number(const char* text, float& value)
{
    std::istringstream in(text);
    return static_cast<bool>(in >> value);
}

int usage()
{
    std::cerr << "usage: feumat_hx [--wand T] [--aussen T RH] [--vergleich] ALTITUDE PRESSURE TEMPERATURE HUMIDITY\n";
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
        const char* arg = argv[i];
        if (std::strcmp(arg, "--wand") == 0) {
            others.wall = i + 1 < argc && number(argv[++i], others.tWall);
        } else if (std::strcmp(arg, "--aussen") == 0) {
            others.outside = i + 2 < argc && number(argv[i + 1], others.tOut) && number(argv[i + 2], others.relFOut);
            i += 2;
        } else if (std::strcmp(arg, "--vergleich") == 0) {
            section = true;
        } else if (given < 4) {
            std::istringstream(arg) >> *readings[given++];
        } else {
            return usage();
        }
        if ((std::strcmp(arg, "--wand") == 0 && !others.wall) || (std::strcmp(arg, "--aussen") == 0 && !others.outside)) {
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

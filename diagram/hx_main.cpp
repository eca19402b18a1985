// SPDX-License-Identifier: MIT
// feumat_hx ALTITUDE PRESSURE TEMPERATURE HUMIDITY: the page's h,x diagram
// of one reading as an SVG file on standard output, for the README's figure
// and the tests. Each argument is read as the console reads a reading; one
// that cannot be read is 0.
#include "hx.h"
#include "report.h"

#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    float* const readings[] = {&hNN, &pNN, &t, &relF};
    for (int i = 0; i < 4 && i + 1 < argc; ++i) {
        std::istringstream(argv[i + 1]) >> *readings[i];
    }
    std::ostringstream report;
    writeReport(report);
    writeHx(std::cout, pO, t, relF, pD, TP);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "feumat_hx: cannot write the diagram\n";
        return 1;
    }
    return 0;
}

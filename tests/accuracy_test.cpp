// SPDX-License-Identifier: MIT
// The printed results of the real binary against PsychroLib 1.1.1 (ASHRAE
// Handbook - Fundamentals 2017, ch. 1), all over liquid water: the grid
// -10..40 °C at 10, 50, 90, 100 % and 1013.25 hPa, and the standard
// atmosphere up to 3000 m (tests/data/reference.csv, from
// tools/reference/generate.js).
//
// Tolerances are what each formula is meant to reach, not what it happens
// to print: Magnus over water is within 0.3 % of ASHRAE from -10 to 40 °C;
// the alternative method's 6.1 hPa at 0 °C is 0.2 % below 6.112 hPa; the
// dew-point fits are within 0.5 K of the inverted ASHRAE curve; the density
// factor 0.349 is 0.2 % above 100/R_d. Two formulas are approximations with
// a stated range: the specific humidity 0.622 e / p drops the 0.378 e of the
// exact denominator, which costs up to 1 % while e stays below 20 hPa; the
// barometric step holds within 1 % up to 1000 m.
#include "process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Row = std::map<std::string, double>;

std::vector<Row> reference()
{
    std::ifstream in(FEUMAT_TEST_DATA "/reference.csv");
    std::string line;
    std::getline(in, line);
    std::vector<std::string> names;
    std::istringstream header(line);
    for (std::string name; std::getline(header, name, ',');) {
        names.push_back(name);
    }
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Row row;
        for (const std::string& name : names) {
            std::string field;
            std::getline(fields, field, ',');
            row[name] = std::stod(field);
        }
        rows.push_back(row);
    }
    return rows;
}

enum Kind { kRelative, kAbsolute };

struct Check {
    size_t line;         // result line, 0-based, in report order
    const char* column;  // reference quantity
    Kind kind;
    double tolerance;                  // relative (fraction) or absolute (K)
    double slack;                      // absolute allowance for printed rounding, in the result's unit
    const char* below20hPa = nullptr;  // checked only while this pressure is below 20 hPa
};

// Checks at sea level over the whole grid.
const Check kGrid[] = {
    {1, "dry_air_density_kg_m3", kRelative, 0.005, 0},
    {3, "sat_vap_pres_hPa", kRelative, 0.0035, 0},
    {5, "vap_pres_hPa", kRelative, 0.0035, 0},
    {6, "vap_pres_hPa", kRelative, 0.01, 0},
    {7, "dew_point_C", kAbsolute, 0.5, 0},
    {8, "dew_point_C", kAbsolute, 0.5, 0},
    {10, "vapour_density_g_m3", kRelative, 0.005, 0},
    {11, "vapour_density_g_m3", kRelative, 0.01, 0.005},  // kept to hundredths
    {13, "sat_vapour_density_g_m3", kRelative, 0.005, 0},
    {9, "specific_humidity_g_kg", kRelative, 0.01, 0, "vap_pres_hPa"},  // 0.622 e / p
    {12, "sat_specific_humidity_g_kg", kRelative, 0.01, 0, "sat_vap_pres_hPa"},
};

bool within(double got, double want, Kind kind, double tolerance, double slack)
{
    const double allowed = (kind == kRelative ? tolerance * std::fabs(want) : tolerance) + slack;
    return std::fabs(got - want) <= allowed;
}

TEST(Accuracy, EveryResultIsWithinWhatItsFormulaIsMeantToReach)
{
    const std::vector<Row> rows = reference();
    ASSERT_EQ(rows.size(), 49U);
    for (const Row& row : rows) {
        const double h = row.at("altitude_m");
        std::ostringstream readings;
        readings << h << " 1013.25 " << row.at("t_C") << " " << row.at("rh_pct") << "\n";
        ScratchDir dir;
        const std::vector<std::string> text = resultValues(runFeumat(dir.path(), readings.str()).out);
        ASSERT_EQ(text.size(), 15U) << readings.str();
        const auto got = [&text](size_t line) { return std::stod(text[line]); };
        const std::string where = readings.str();
        if (h <= 1000) {
            EXPECT_TRUE(within(got(0), row.at("pressure_hPa"), kRelative, 0.01, 0)) << where << got(0);
        }
        if (h != 0) {
            continue;  // the altitude rows are there for the pressure
        }
        for (const Check& c : kGrid) {
            if (c.below20hPa != nullptr && row.at(c.below20hPa) >= 20.0) {
                continue;
            }
            EXPECT_TRUE(within(got(c.line), row.at(c.column), c.kind, c.tolerance, c.slack))
                << kResultLines[c.line].first << got(c.line) << " against " << row.at(c.column) << " at "
                << where;
        }
    }
}

}  // namespace

// SPDX-License-Identifier: MIT
// Bad input for the real binary: whatever arrives on standard input, the
// program must end normally with a full report and a well-formed export
// file. Seeded random strings over a number-like alphabet, plus inputs whose
// readings can be worked out by hand from the rules of formatted float
// extraction (a field is taken as far as it can continue a number; a field
// that does not convert entirely gives 0; an overflow gives the largest
// float; either failure stops all later reads).
#include "process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

enum Row { kPressure = 0, kDensity = 1, kKelvin = 2, kVapour = 5 };

struct BadInput {
    std::string name;
    std::string input;
    std::vector<std::pair<Row, std::string>> expected;  // printed values worked out by hand
    friend void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }
};

// All readings 0: what any input gives whose first field does not convert.
const std::vector<std::pair<Row, std::string>> kAllZero = {
    {kPressure, "0"}, {kKelvin, "273.15"}, {kVapour, "0"}};
// Altitude +-max float: h / (8.7 - 0.0005 h) is -2000, so the pressure at the
// place is 2000 hPa; the later readings stay 0 (0.349 * 2000 / 273.15 kg/m³).
const std::vector<std::pair<Row, std::string>> kHugeAltitude = {
    {kPressure, "2000"}, {kDensity, "2.55537"}, {kKelvin, "273.15"}, {kVapour, "0"}};

// A NUL after the first reading, then terminal control bytes.
constexpr char kControlBytes[] = "0\0 1000\x01\x1b[2J\x7f 20\r\n50\x04\n";

std::vector<BadInput> cases()
{
    std::vector<BadInput> table = {
        {"Empty", "", kAllZero},
        {"Letters", "abc\n1000\n20\n50\n", kAllZero},
        {"NotANumberWord", "nan 1000 20 50\n", kAllZero},
        {"InfinityWord", "inf 1000 20 50\n", kAllZero},
        {"HexFloat", "0x1p3 1000 20 50\n", kAllZero},            // 0, then "x1p3" fails
        {"ExponentWithoutDigits", "1e 1000 20 50\n", kAllZero},  // "1e" does not convert
        {"Overflow", "1e50 1000 20 50\n", kHugeAltitude},
        {"NegativeOverflow", "-1e50 1000 20 50\n", kHugeAltitude},
        {"HundredThousandDigits", std::string(100000, '7') + "\n1000\n20\n50\n", kHugeAltitude},
        {"Underflow", "1e-45 1000 20 50\n", {{kPressure, "1000"}, {kKelvin, "293.15"}, {kVapour, "11.6905"}}},
        {"DecimalComma", "0\n1013,25\n20\n50\n", {{kPressure, "1013"}, {kKelvin, "273.15"}, {kVapour, "0"}}},
        {"NulAndControlBytes", std::string(kControlBytes, sizeof kControlBytes - 1), kAllZero},
        {"OnlyBlanks", " \t\n\n  \n", kAllZero},
    };
    // Seeded, so every run tries the same strings.
    std::mt19937 rng(20261218);
    const std::string alphabet = "0123456789.e+- \n\tabcxEN,";
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<size_t> length(0, 40);
    for (int i = 0; i < 150; ++i) {
        std::string s(length(rng), ' ');
        for (char& ch : s) {
            ch = alphabet[pick(rng)];
        }
        table.push_back({"Random" + std::to_string(i), s, {}});
    }
    return table;
}

class BadInputs : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputs, EndNormallyWithAFullReportAndAWellFormedExport)
{
    const BadInput& c = GetParam();
    ScratchDir dir;
    const Outcome run = runFeumat(dir.path(), c.input, {}, 20s);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> values = resultValues(run.out);
    ASSERT_EQ(values.size(), 15U) << run.out;
    for (const auto& [row, text] : c.expected) {
        EXPECT_EQ(values[row], text) << kResultLines[row].first;
    }
    const std::string file = dir.read("feumat_export.csv");
    std::vector<std::string> lines(1);
    for (const char ch : file) {
        if (ch == '\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(ch);
        }
    }
    ASSERT_EQ(lines.size(), 3U) << file;
    for (const std::string& line : lines) {
        EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 15) << line;
    }
    EXPECT_EQ(file.back(), ';');
    // The export holds the very numbers of the report.
    std::string valueLine;
    for (const std::string& v : values) {
        valueLine += v + ";";
    }
    EXPECT_EQ(lines[2], valueLine);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadInputs, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<BadInput>& info) { return info.param.name; });

}  // namespace

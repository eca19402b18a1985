// SPDX-License-Identifier: MIT
// The browser page's number reader against the console's: libstdc++'s
// `std::istream >> float` in the classic locale is the reference, in value
// bits and in verdict (failbit), on a table of odd texts and on a large
// generated set. Then the page's own rules for a field.
#include "field.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

namespace {

std::uint32_t bits(float v)
{
    std::uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

// What the console reads from `text`: the value and whether it failed.
Scanned console(const std::string& text)
{
    std::istringstream in(text);
    float value = 0;  // as a reading starts; a read of blanks alone leaves it
    in >> value;
    return {value, !in.fail(), 0};
}

void expectSameAsConsole(const std::string& text)
{
    const Scanned expected = console(text);
    const Scanned got = scanNumber(text.c_str());
    EXPECT_EQ(bits(got.value), bits(expected.value)) << '"' << text << '"';
    EXPECT_EQ(got.ok, expected.ok) << '"' << text << '"';
}

TEST(ScanNumber, AgreesWithTheConsoleOnOddTexts)
{
    const char* const texts[] = {
        "",
        " ",
        "+",
        "-",
        ".",
        "-.",
        "+.5",
        "-.5e1",
        "5.",
        "1e",
        "1e+",
        "1E-",
        "e5",
        ".e5",
        "1.2.3",
        "1e5e5",
        "1e5.5",
        "00012",
        "-0",
        "0x10",
        "0x1p3",
        "nan",
        "NaN",
        "inf",
        "-inf",
        "infinity",
        "1e38",
        "3.4028235e38",
        "3.4028236e38",
        "3.5e38",
        "-3.5e38",
        "1e400",
        "-1e400",
        "1e-38",
        "1e-40",
        "1e-45",
        "1e-46",
        "1e-400",
        "\t\n\v\f\r 7",
        "18,5",
        "1.013,25",
        "1 2",
        "--1",
        "+-1",
        "1e--5",
        "12abc",
        "0.1",
        "16777217",
        "1.00000006",
        "450",
        "1013.25",
        "18.5",
        "65",
        "0.000000000000000000000000000000000000000000001401298464324817070923729583289916131280",
        "340282356779733661637539395458142568447.9999",
        "340282356779733661637539395458142568448",
    };
    for (const char* text : texts) {
        expectSameAsConsole(text);
    }
}

// Random texts over the characters that a number is made of, and the
// shortest and longest decimal texts of random float bit patterns: every
// path of the grammar, the rounding of strtof, overflow and underflow.
TEST(ScanNumber, AgreesWithTheConsoleOnGeneratedTexts)
{
    std::mt19937 rng(20261219);
    const char alphabet[] = "0123456789..eE+-- x";
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        const auto length = 1 + rng() % 12;
        for (std::uint32_t k = 0; k < length; ++k) {
            text += alphabet[rng() % (sizeof alphabet - 1)];
        }
        expectSameAsConsole(text);
    }
    for (int i = 0; i < 100000; ++i) {
        const auto u = static_cast<std::uint32_t>(rng());
        float v = 0;
        std::memcpy(&v, &u, sizeof v);
        if (!std::isfinite(v)) {
            continue;
        }
        const double d = static_cast<double>(v);
        char texts[4][128];
        std::snprintf(texts[0], sizeof texts[0], "%.9g", d);   // round trip
        std::snprintf(texts[1], sizeof texts[1], "%.6g", d);   // as the program prints
        std::snprintf(texts[2], sizeof texts[2], "%.40f", d);  // long, or 0.000... for small ones
        std::snprintf(texts[3], sizeof texts[3], "%.3e", d);   // rounded, may overflow
        for (const char* text : texts) {
            expectSameAsConsole(text);
        }
    }
}

TEST(ReadField, TakesOneNumberWithBlanksAndADecimalComma)
{
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"18,5", 18.5f},    {"18.5", 18.5f},   {" 1013,25 ", 1013.25f}, {"\t-4,1\n", -4.1f},
        {"1,5e3", 1500.0f}, {"1e-40", 1e-40f}, {"-0", -0.0f},           {"3.4028235e38", FLT_MAX},
    };
    for (const auto& c : cases) {
        float value = 0;
        EXPECT_EQ(readField(c.text, value), Field::ok) << c.text;
        EXPECT_EQ(bits(value), bits(c.value)) << c.text;
    }
}

TEST(ReadField, RefusesWhatIsNotOneNumber)
{
    const struct {
        const char* text;
        Field verdict;
    } cases[] = {
        {"", Field::empty},           {"  \t", Field::empty},       {"abc", Field::invalid},
        {"1.013,25", Field::invalid}, {"18.5 65", Field::invalid},  {"12abc", Field::invalid},
        {"1e", Field::invalid},       {"nan", Field::invalid},      {"inf", Field::invalid},
        {"0x10", Field::invalid},     {"<b>1</b>", Field::invalid}, {",", Field::invalid},
        {"1e400", Field::overflow},   {"-1e400", Field::overflow},  {"1e400x", Field::invalid},
    };
    for (const auto& c : cases) {
        float value = 7.0f;
        EXPECT_EQ(readField(c.text, value), c.verdict) << c.text;
        EXPECT_EQ(value, 7.0f) << c.text << ": a refused field leaves the reading as it was";
    }
}

}  // namespace

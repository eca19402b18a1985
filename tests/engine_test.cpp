// SPDX-License-Identifier: MIT
// The calculation engine against values from outside the code: published
// check values (the printed text at 0 m, 1000 hPa, 20 °C with 50 % and
// 100 %), physical laws, and IEEE 754 facts.
#include "engine.h"
#include "chain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>

namespace {

// The number text of the console and the export file.
std::string text(float v)
{
    std::ostringstream os;
    writeNumber(os, v);
    return os.str();
}

std::uint32_t bits(float v)
{
    std::uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

bool sameBits(float a, float b)
{
    return bits(a) == bits(b);
}

float fromBits(std::uint32_t u)
{
    float v = 0;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

// printf's %g of the float widened to double (C standard, 7.21.6.1), except
// that a NaN is "-nan" whatever its sign bit: x86 sets the sign in the
// default NaN of an invalid operation, ARM does not.
TEST(NumberText, IsPrintfGWithOneSpellingOfNaN)
{
    const std::pair<float, const char*> cases[] = {
        {1000.0f, "1000"},
        {273.15f, "273.15"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {123456.0f, "123456"},
        {1234567.0f, "1.23457e+06"},
        {0.0001f, "0.0001"},
        {0.00001f, "1e-05"},
        {-4.18609f, "-4.18609"},
        {fromBits(0x7f800000U), "inf"},
        {fromBits(0xff800000U), "-inf"},
        {fromBits(0xffc00000U), "-nan"},  // x86's default NaN
        {fromBits(0x7fc00000U), "-nan"},  // ARM's default NaN
        {fromBits(0x7f800001U), "-nan"},  // a signalling NaN
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(text(value), expected) << "bits " << std::hex << bits(value);
    }
}

TEST(Engine, PublishedCheckValuesAt20CelsiusAnd50Percent)
{
    const Results r = calculate(0.0f, 1000.0f, 20.0f, 50.0f);
    EXPECT_TRUE(sameBits(r.pO, 1000.0f));
    EXPECT_EQ(text(r.pS), "23.3809");
    EXPECT_EQ(text(r.pD), "11.6905");
    EXPECT_EQ(text(r.TP), "9.26539");
    EXPECT_EQ(text(r.TP2), "9.28896");
    EXPECT_EQ(text(r.spezF2), "8.65681");
    EXPECT_EQ(text(r.feu2), "8.66");
    EXPECT_EQ(text(calculate(0.0f, 1000.0f, 20.0f, 100.0f).TP), "19.9633");
}

TEST(Engine, AtZeroCelsiusMagnusGivesItsOwnConstant)
{
    engine e{};
    EXPECT_TRUE(sameBits(e.tKelvin(0.0f), 273.15f));
    EXPECT_TRUE(sameBits(e.pSatt(0.0f, 273.15f), 6.1078f));  // 10^0 = 1
    EXPECT_EQ(text(e.tKelvin(0.0f)), "273.15");
}

TEST(Engine, AtSeaLevelThePressureIsTheBarometerValue)
{
    engine e{};
    for (const float p : {0.0f, 950.5f, 1000.0f, 1013.25f, 1050.0f}) {
        EXPECT_TRUE(sameBits(e.pOrt(0.0f, p), p)) << p;
    }
}

// At saturation the air is at its dew point. Both methods must agree with
// the air temperature to 0.1 K, the spread of their Magnus fits over water;
// and the deficit leaves at most a last-place residue of the saturation
// pressure, from (pS / 100) * 100 in single precision.
TEST(Engine, AtSaturationTheDewPointIsTheAirTemperature)
{
    for (const float t : {-10.0f, 0.5f, 5.0f, 15.0f, 20.0f, 25.0f, 30.0f, 40.0f}) {
        const Results r = calculate(0.0f, 1013.25f, t, 100.0f);
        EXPECT_NEAR(r.TP, t, 0.1f) << t;
        EXPECT_NEAR(r.TP2, t, 0.1f) << t;
        EXPECT_LE(std::fabs(r.Sd), 2.0f * (std::nextafter(r.pS, 1e9f) - r.pS)) << t;
    }
}

// Dry air: no vapour, so every vapour quantity is 0, while the dew points
// (log 0) and the saturation humidity (0 / 0) are the processor's default
// not-a-number, which has its sign bit set and prints as -nan.
TEST(Engine, DryAirHasNoVapourAndNoDewPoint)
{
    const Results r = calculate(0.0f, 1013.25f, 20.0f, 0.0f);
    for (const float zero : {r.pD, r.dru, r.spezF1, r.spezF2, r.feu2}) {
        EXPECT_EQ(zero, 0.0f);
    }
    EXPECT_TRUE(sameBits(r.aequT, 20.0f));
    for (const float nan : {r.TP, r.TP2, r.saettF1, r.saettF2}) {
        EXPECT_EQ(text(nan), "-nan");
    }
}

TEST(Engine, AboveSaturationTheDeficitIsNegative)
{
    EXPECT_LT(calculate(0.0f, 1000.0f, 20.0f, 120.0f).Sd, 0.0f);
}

// The alternative method keeps its water per cubic metre to hundredths.
TEST(Engine, AlternativeWaterContentIsKeptToHundredths)
{
    for (const float t : {-10.0f, 3.3f, 18.7f, 27.1f, 40.0f}) {
        for (const float relF : {7.0f, 33.3f, 61.0f, 99.9f}) {
            const float feu2 = calculate(0.0f, 1013.25f, t, relF).feu2;
            EXPECT_TRUE(sameBits(feu2, std::round(feu2 * 100.0f) / 100.0f)) << t << " " << relF;
        }
    }
}

// Opens the stored results so that each return can be held against them.
struct Probe : engine {
    using engine::_aequT, engine::_LD, engine::_pD, engine::_pOrt, engine::_pS, engine::_saettF1,
        engine::_saettF2, engine::_Sd, engine::_spezF1, engine::_spezF2, engine::_tK, engine::_TP,
        engine::_TP2;
};

struct Stores {
    const char* name;
    float (*call)(Probe&, float t, float relF);  // runs one operation on earlier results
    float Probe::*member;
};

const Stores kStores[] = {
    {"pOrt", [](Probe& e, float, float) { return e.pOrt(500.0f, 1013.25f); }, &Probe::_pOrt},
    {"LDichte", [](Probe& e, float t, float) { return e.LDichte(e._pOrt, t); }, &Probe::_LD},
    {"tKelvin", [](Probe& e, float t, float) { return e.tKelvin(t); }, &Probe::_tK},
    {"pSatt", [](Probe& e, float t, float) { return e.pSatt(t, e._tK); }, &Probe::_pS},
    {"saettDef", [](Probe& e, float, float relF) { return e.saettDef(e._pS, relF); }, &Probe::_Sd},
    {"pDampf", [](Probe& e, float, float) { return e.pDampf(e._pS, e._Sd); }, &Probe::_pD},
    {"TauPunkt", [](Probe& e, float, float) { return e.TauPunkt(e._pD); }, &Probe::_TP},
    {"spezFeuchte1", [](Probe& e, float, float) { return e.spezFeuchte1(e._pD, e._pOrt); }, &Probe::_spezF1},
    {"spezFeuchte2", [](Probe& e, float, float) { return e.spezFeuchte2(e._spezF1, e._LD); },
     &Probe::_spezF2},
    {"saettFeuchte1", [](Probe& e, float, float relF) { return e.saettFeuchte1(e._spezF1, relF); },
     &Probe::_saettF1},
    {"saettFeuchte2", [](Probe& e, float, float) { return e.saettFeuchte2(e._saettF1, e._LD); },
     &Probe::_saettF2},
    {"aequTemp", [](Probe& e, float t, float) { return e.aequTemp(t, e._pD); }, &Probe::_aequT},
    {"TauPunkt2", [](Probe& e, float t, float relF) { return e.TauPunkt2(t, relF); }, &Probe::_TP2},
};

TEST(Engine, EachOperationReturnsExactlyWhatItStores)
{
    for (const float t : {-10.0f, 20.0f, 37.3f}) {
        for (const float relF : {0.0f, 50.0f, 100.0f}) {
            Probe e;  // each operation reads only what an earlier one stored
            for (const Stores& op : kStores) {
                const float returned = op.call(e, t, relF);
                EXPECT_TRUE(sameBits(returned, e.*op.member))
                    << op.name << " at " << t << " °C, " << relF << " %";
            }
        }
    }
}

}  // namespace

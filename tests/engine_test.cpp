// SPDX-License-Identifier: MIT
// The calculation engine against values from outside the code: published
// check values (the printed text at 0 m, 1000 hPa, 20 °C with 50 % and
// 100 %), physical laws, and IEEE 754 facts.
#include "engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

namespace {

// The number text of the console and the export file.
std::string text(float v)
{
    std::ostringstream os;
    os << static_cast<double>(v);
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

// The results of one run, the operations called in the program's order.
struct Results {
    float pO, LD, tK, pS, Sd, pD, dru, TP, TP2, spezF1, spezF2, feu2, saettF1, saettF2, aequT;
};

Results calculate(float h, float p, float t, float relF)
{
    engine e{};
    Results r{};
    r.pO = e.pOrt(h, p);
    r.LD = e.LDichte(r.pO, t);
    r.tK = e.tKelvin(t);
    r.pS = e.pSatt(t, r.tK);
    r.Sd = e.saettDef(r.pS, relF);
    r.TP2 = e.TauPunkt2(t, relF);
    r.pD = e.pDampf(r.pS, r.Sd);
    r.dru = e._dru;
    r.TP = e.TauPunkt(r.pD);
    r.spezF1 = e.spezFeuchte1(r.pD, r.pO);
    r.spezF2 = e.spezFeuchte2(r.spezF1, r.LD);
    r.feu2 = e._feu2;
    r.saettF1 = e.saettFeuchte1(r.spezF1, relF);
    r.saettF2 = e.saettFeuchte2(r.saettF1, r.LD);
    r.aequT = e.aequTemp(t, r.pD);
    return r;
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

// SPDX-License-Identifier: MIT
// The engine over many readings, for comparing machines: builds for
// different processors and compilers must print the same file.
//
//   feumat_sweep [count]   one line per reading: a 64-bit FNV-1a hash of
//                          the fifteen results' bits (any NaN as one, lowest
//                          byte first) and number texts
//   feumat_sweep -n index  reading `index` in full: readings, then each
//                          result's bits and text
//
// The readings come from std::mt19937, whose output the C++ standard fixes,
// mapped to floats with exact integer and IEEE 754 arithmetic only, so that
// every machine computes the same readings. They cycle through four kinds:
// ordinary readings, readings typed with one or two decimals, random bit
// patterns (every float, NaN, infinities and subnormals among them), and the
// formulas' edges (0 %, the pressure step's pole at 17 400 m, the Magnus
// poles at -237.3 and -235 °C, the largest floats).
#include "chain.h"
#include "engine.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

using Readings = std::array<float, 4>;  // h (m), p (hPa), t (°C), relF (%)

std::uint32_t bits(float v)
{
    std::uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

// A float in [lo, hi) from 32 random bits, in double arithmetic.
float uniform(std::mt19937& rng, double lo, double hi)
{
    return static_cast<float>(lo + (hi - lo) * (static_cast<double>(rng()) / 4294967296.0));
}

// A reading typed with `decimals` (1 or 2) decimals, a whole number of
// hundredths or tenths in [lo, hi], read from its text as the program reads.
float typed(std::mt19937& rng, long lo, long hi, int decimals)
{
    const long scale = decimals == 1 ? 10 : 100;
    const long n = lo + static_cast<long>(rng() % static_cast<std::uint32_t>(hi - lo + 1));
    char text[32];
    std::snprintf(text, sizeof text, "%s%ld.%0*ld", n < 0 ? "-" : "", std::labs(n) / scale, decimals,
                  std::labs(n) % scale);
    std::istringstream in(text);
    float value = 0;
    in >> value;
    return value;
}

Readings reading(std::mt19937& rng, std::uint64_t index)
{
    static const float kEdges[] = {0.0f,     -0.0f,    100.0f,  17400.0f, 17400.5f, -235.0f, -237.3f,
                                   -273.15f, 1013.25f, 3.4e38f, -3.4e38f, 1e-45f,   50.0f,   20.0f};
    Readings r{};
    switch (index % 4) {
        case 0:
            r = {uniform(rng, -500, 6000), uniform(rng, 600, 1100), uniform(rng, -45, 55),
                 uniform(rng, 0, 110)};
            break;
        case 1:
            r = {typed(rng, -5000, 60000, 1), typed(rng, 60000, 110000, 2), typed(rng, -450, 550, 1),
                 typed(rng, 0, 11000, 2)};
            break;
        case 2:
            for (float& v : r) {
                const auto u = static_cast<std::uint32_t>(rng());
                std::memcpy(&v, &u, sizeof v);
            }
            break;
        default:
            for (float& v : r) {
                v = kEdges[rng() % (sizeof kEdges / sizeof kEdges[0])];
            }
    }
    return r;
}

std::array<float, 15> values(const Readings& in)
{
    const Results r = calculate(in[0], in[1], in[2], in[3]);
    return {r.pO,  r.LD,     r.tK,     r.pS,   r.Sd,      r.pD,      r.dru,  r.TP,
            r.TP2, r.spezF1, r.spezF2, r.feu2, r.saettF1, r.saettF2, r.aequT};
}

std::string text(float v)
{
    static std::ostringstream os;  // one stream: building one per number is most of the time
    os.str("");
    writeNumber(os, v);
    return os.str();
}

std::uint64_t fnv1a(std::uint64_t hash, const void* data, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ p[i]) * 1099511628211ULL;
    }
    return hash;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool one = argc == 3 && std::strcmp(argv[1], "-n") == 0;
    const std::uint64_t count = one        ? std::strtoull(argv[2], nullptr, 10) + 1
                                : argc > 1 ? std::strtoull(argv[1], nullptr, 10)
                                           : 1000000;
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);  // line feeds, as on every other machine
#endif
    std::mt19937 rng(20261218);
    for (std::uint64_t i = 0; i < count; ++i) {
        const Readings in = reading(rng, i);
        if (one && i + 1 < count) {
            continue;
        }
        const std::array<float, 15> out = values(in);
        if (one) {
            for (const float v : in) {
                std::printf("reading %08x %s\n", bits(v), text(v).c_str());
            }
            for (const float v : out) {
                std::printf("result  %08x %s\n", bits(v), text(v).c_str());
            }
            continue;
        }
        std::uint64_t hash = 14695981039346656037ULL;
        for (const float v : out) {
            // A NaN's sign and payload differ between processors and mean
            // nothing; every NaN is written -nan, so all count as one.
            // The bits go in lowest byte first, whatever the machine's byte
            // order, so that big-endian s390x hashes what the others hash.
            const std::uint32_t b = std::isnan(v) ? 0x7fc00000U : bits(v);
            const unsigned char le[4] = {static_cast<unsigned char>(b), static_cast<unsigned char>(b >> 8U),
                                         static_cast<unsigned char>(b >> 16U),
                                         static_cast<unsigned char>(b >> 24U)};
            const std::string t = text(v);
            hash = fnv1a(fnv1a(hash, le, sizeof le), t.data(), t.size() + 1);
        }
        std::printf("%016llx\n", static_cast<unsigned long long>(hash));
    }
    return 0;
}
